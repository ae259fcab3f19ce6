#pragma once
// CY28323: the timing hub of Pentium 4 boards with an Intel ICH.
//   byte 5      bits 7:3: FS4:0 as strapped (read-only)
//   byte 6      device id 0x08
//   byte 8      watchdog timer
// CPU output at VCO / 2; AGP and PCI by the CPU clock's band.
#include "board/clockgen/Cypress48MhzChip.h"

namespace board {

class CY28323 : public Cypress48MhzChip {
public:
    CY28323(Machine& machine, uint8_t strap) : Cypress48MhzChip(machine, strap) {}
    const char* Model() const override { return "CY28323"; }
    uint32_t AgpKHz() const override;
    uint32_t PciKHz() const override;

protected:
    uint8_t ByteCount() const override { return 0x11; }
    uint8_t IdentityRegister() const override { return 6; }
    uint8_t IdentityValue() const override { return 0x08; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LatchStrap(uint8_t fs) override;
    uint8_t ReadOnlyBits(uint8_t reg) const override;
    uint8_t TimerRegister() const override { return 8; }
};

}  // namespace board
