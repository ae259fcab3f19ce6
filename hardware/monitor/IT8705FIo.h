#pragma once
// ITE IT8705F: chip id 0x87, 0x05; measures the 3.3 V rail without a divider.
#include "hardware/monitor/ITEHwMonitorIo.h"

class IT8705FIo : public ITEHwMonitorIo {
public:
    IT8705FIo();
};
