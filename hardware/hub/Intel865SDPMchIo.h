#pragma once
// Intel 865P Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel865SDPMchIo : public IntelMchIo {
public:
    Intel865SDPMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
