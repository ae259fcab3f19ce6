#pragma once
// CY28349: the timing hub of a few Pentium 4 boards with an Intel ICH.
//   byte 0      bits 4:0: FS4:0 as strapped (read-only)
//   byte 6      device id 0x08
//   byte 8      watchdog timer
// AGP and PCI come from a PLL of their own at 66.67 and 33.33 MHz, whatever the CPU clock.
#include "board/clockgen/Cypress48MhzChip.h"

namespace board {

class CY28349 : public Cypress48MhzChip {
public:
    CY28349(Machine& machine, uint8_t strap) : Cypress48MhzChip(machine, strap) {}
    const char* Model() const override { return "CY28349"; }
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
