#pragma once
// SiS 740 Memory Controller Hub (1039:0740), an Athlon platform. Its memory-to-FSB ratio is not
// read: the memory clock is unknown (0.0), as the main window shows an unknown clock.
#include "hardware/hub/SisMchIo.h"

class Sis740Io : public SisMchIo {
public:
    Sis740Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
