#pragma once
// SiS 651 Memory Controller Hub (1039:0651). The hub names no ratio of its own: the memory clock
// keeps the proportion between the clock generator's default memory and CPU clocks. Without a
// clock generator, or with a default CPU clock of 0, it is unknown (0.0).
#include "hardware/hub/SisMchIo.h"

class Sis651Io : public SisMchIo {
public:
    Sis651Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
