#pragma once
// ITE IT8722F: chip id 0x87, 0x22; measures the 3.3 V rail without a divider.
#include "hardware/monitor/ITEHwMonitorIo.h"

class IT8722FIo : public ITEHwMonitorIo {
public:
    IT8722FIo();
};
