#pragma once
// ITE IT8712F: chip id 0x87, 0x12. On the maker's boards CJW, CJW9XE, HZK, HZR and CJWV the 3.3 V
// rail reaches the chip through a 10k/10k divider; the constructor takes the board model, which
// must be known before the detection.
#include "hardware/monitor/ITEHwMonitorIo.h"

class IT8712FIo : public ITEHwMonitorIo {
public:
    IT8712FIo();
};
