#pragma once
// Intel 865SDG Memory Controller Hub for DDR.
#include "hardware/hub/IntelMchIo.h"

class Intel865SDGMchIo : public IntelMchIo {
public:
    Intel865SDGMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
