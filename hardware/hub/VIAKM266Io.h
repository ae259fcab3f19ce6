#pragma once
// VIA VT8375 North Bridge for DDR (device 0x3116), an Athlon platform: 133/100 with byte 0x69
// bit 6 set, the FSB clock without.
#include "hardware/hub/ViaMchIo.h"

class VIAKM266Io : public ViaMchIo {
public:
    VIAKM266Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
