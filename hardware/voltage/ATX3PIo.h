#pragma once
// ATX3PIo: the jumper-free controller of boards whose hub is no Athlon chipset; DIMM field in
// bits 2:1 of register 6. On the virtual board: board/voltage/ATXP3.
#include "hardware/voltage/AttansicOverclkIo.h"

class ATX3PIo : public AttansicOverclkIo {
public:
    ATX3PIo();

protected:
    uint32_t DimmField(uint32_t value) const override;
    uint32_t WithDimmField(uint32_t value, uint32_t field) const override;
};
