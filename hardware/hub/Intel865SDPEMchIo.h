#pragma once
// Intel 865PE Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel865SDPEMchIo : public IntelMchIo {
public:
    Intel865SDPEMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
