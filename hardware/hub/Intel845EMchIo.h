#pragma once
// Intel 845E Memory Controller Hub for DDR. Its memory clock is whole MHz, and from 149 MHz on
// the hub runs the memory at 166/200 of the FSB instead.
#include "hardware/hub/IntelMchIo.h"

class Intel845EMchIo : public IntelMchIo {
public:
    Intel845EMchIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
