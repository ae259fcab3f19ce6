#pragma once
// ATX1PIo: the jumper-free controller of Athlon boards; DIMM field in bits 1:0 of register 6.
// On boards whose model begins with "N" (the nForce2 boards) it programs the VID in register 10,
// so the board model must be known before it is built. On the virtual board: board/voltage/ATXP1.
#include "hardware/voltage/AttansicOverclkIo.h"

class ATX1PIo : public AttansicOverclkIo {
public:
    ATX1PIo();

protected:
    uint32_t DimmField(uint32_t value) const override;
    uint32_t WithDimmField(uint32_t value, uint32_t field) const override;
};
