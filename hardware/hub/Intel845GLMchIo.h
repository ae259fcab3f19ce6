#pragma once
// Intel 845GL Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel845GLMchIo : public IntelMchIo {
public:
    Intel845GLMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
