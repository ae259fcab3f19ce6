#pragma once
// VIA VT8754 North Bridge for DDR (device 0x3168): the ratio by the key of bytes 0x54 and 0x69.
#include "hardware/hub/ViaMchIo.h"

class VIAP4X400EIo : public ViaMchIo {
public:
    VIAP4X400EIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
