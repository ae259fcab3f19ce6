#pragma once
// VIA VT8753E North Bridge for DDR (device 0x3128, revision 0x01 only): 133/100 with byte 0x69
// bit 6 set, the FSB clock without.
#include "hardware/hub/ViaMchIo.h"

class VIAP4X266EIo : public ViaMchIo {
public:
    VIAP4X266EIo();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
