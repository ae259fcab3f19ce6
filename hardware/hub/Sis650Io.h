#pragma once
// SiS 650 Memory Controller Hub (1039:0650): the memory runs at the FSB clock.
#include "hardware/hub/SisMchIo.h"

class Sis650Io : public SisMchIo {
public:
    Sis650Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
