#pragma once
// SiS 648 Memory Controller Hub (1039:0648): the ratio by bits 5:2 of the word at 0x76, the
// memory clock fsb × M times the reciprocal of D stored as a double (as on the VIA hubs).
#include "hardware/hub/SisMchIo.h"

class Sis648Io : public SisMchIo {
public:
    Sis648Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
