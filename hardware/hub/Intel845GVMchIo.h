#pragma once
// Intel 845GV Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel845GVMchIo : public IntelMchIo {
public:
    Intel845GVMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
