#pragma once
// Intel 845PE Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel845PEMchIo : public IntelMchIo {
public:
    Intel845PEMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
