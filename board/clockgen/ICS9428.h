#pragma once
// ICS9428: the timing hub of Athlon boards with a SiS south bridge, on the ICS950905's register
// layout (FS in byte 1 bit 2 and byte 4 bits 7:4, the watchdog in bytes 9 and 10 with enable bits
// 6:5, the AGP divider in byte 16 bits 7:4) with its own identity and frequency table.
//   byte 6      0x11, byte 7 0x94: identity
#include "board/clockgen/ICS950905.h"

namespace board {

class ICS9428 : public ICS950905 {
public:
    ICS9428(Machine& machine, uint8_t strap) : ICS950905(machine, strap) {}
    const char* Model() const override { return "ICS9428"; }

protected:
    uint8_t IdentityLow() const override { return 0x11; }
    uint8_t IdentityHigh() const override { return 0x94; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
};

}  // namespace board
