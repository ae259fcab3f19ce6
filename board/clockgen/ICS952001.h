#pragma once
// ICS952001: the ICS952005's registers with its own identity and frequency table, and one more
// field: byte 15 bits 7:4 hold the memory ratio select, latched from the board's memory straps
// at power-on (index 1).
#include "board/clockgen/ICS952005.h"

namespace board {

class ICS952001 : public ICS952005 {
public:
    static const uint8_t kPowerOnMemorySelect = 1;

    ICS952001(Machine& machine, uint8_t strap) : ICS952005(machine, strap) {}
    const char* Model() const override { return "ICS952001"; }

protected:
    uint8_t IdentityLow() const override { return 0x21; }
    uint8_t IdentityHigh() const override { return 0x01; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LoadStrapDividers() override;
};

}  // namespace board
