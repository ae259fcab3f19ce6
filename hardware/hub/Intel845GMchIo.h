#pragma once
// Intel 845G Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel845GMchIo : public IntelMchIo {
public:
    Intel845GMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
