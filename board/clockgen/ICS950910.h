#pragma once
// ICS950910: the ICS950905's register layout with its own frequency table and identity, and one
// more control: byte 10 bit 7 hands the PLL to bytes 11 and 12. While it is clear (power-on) the
// PLL keeps the values the straps chose, whatever bytes 11 and 12 hold.
//   byte 6      0x01
//   byte 7      0x10
//   byte 10     bit 7: M/N programming enable
#include "board/clockgen/ICS950905.h"

namespace board {

class ICS950910 : public ICS950905 {
public:
    ICS950910(Machine& machine, uint8_t strap) : ICS950905(machine, strap) {}
    const char* Model() const override { return "ICS950910"; }

protected:
    uint8_t IdentityLow() const override { return 0x01; }
    uint8_t IdentityHigh() const override { return 0x10; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    bool PllFromRegisters() const override;
};

}  // namespace board
