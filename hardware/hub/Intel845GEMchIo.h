#pragma once
// Intel 845GE Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel845GEMchIo : public IntelMchIo {
public:
    Intel845GEMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
