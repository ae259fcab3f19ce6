#pragma once
// nVidia Crush 17/18 Memory Controller Hub (nForce2, 10DE:01E0), an Athlon platform. Its clock
// ratio lives in the memory controller at function 3, the word at 0x70: bits 7:4 the memory side
// M, bits 3:0 the FSB side D. A D of 0 names no ratio, and the memory clock is then unknown (0.0).
#include "hardware/hub/PciMchIo.h"

class nVidiaC18Io : public PciMchIo {
public:
    nVidiaC18Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
