#pragma once
// Intel 875P Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel875PMchIo : public IntelMchIo {
public:
    Intel875PMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
