#pragma once
// VIA VT8751(A) P4 DDR SMA North Bridge (device 0x3148): with bit 7 of byte 0x54 set the memory
// runs at the FSB clock; otherwise bit 6 of byte 0x69 chooses as on the P4X266E.
#include "hardware/hub/ViaMchIo.h"

class VIAP4M266Io : public ViaMchIo {
public:
    VIAP4M266Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
