#pragma once
// Intel 845 Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel845MchIo : public IntelMchIo {
public:
    Intel845MchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
