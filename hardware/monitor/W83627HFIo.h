#pragma once
// Winbond W83627HF: chip id 0x21; measures both core voltages.
#include "hardware/monitor/WinbondHwMonitorIo.h"

class W83627HFIo : public WinbondHwMonitorIo {
public:
    W83627HFIo();
};
