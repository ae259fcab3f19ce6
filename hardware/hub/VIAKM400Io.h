#pragma once
// VIA VT8378 North Bridge for DDR (device 0x3205), an Athlon platform: the ratio by the key of
// bytes 0x54 and 0x69; keys 11 and 15 run DDR333 from a 166 MHz FSB.
#include "hardware/hub/ViaMchIo.h"

class VIAKM400Io : public ViaMchIo {
public:
    VIAKM400Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
