#pragma once
// Winbond W83697HF: chip id 0x60; no second core voltage (GetVCoreB answers false).
#include "hardware/monitor/WinbondHwMonitorIo.h"

class W83697HFIo : public WinbondHwMonitorIo {
public:
    W83697HFIo();
};
