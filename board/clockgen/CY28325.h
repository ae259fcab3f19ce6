#pragma once
// CY28325: the timing hub of Pentium 4 boards with a VIA south bridge.
//   byte 4      watchdog timer
//   byte 8      device id 0x08
//   byte 15     bits 7:3: FS4:0 as strapped (read-only)
// CPU output at VCO / 4; AGP and PCI by the CPU clock's band.
#include "board/clockgen/Cypress48MhzChip.h"

namespace board {

class CY28325 : public Cypress48MhzChip {
public:
    CY28325(Machine& machine, uint8_t strap) : Cypress48MhzChip(machine, strap) {}
    const char* Model() const override { return "CY28325"; }
    uint32_t AgpKHz() const override;
    uint32_t PciKHz() const override;

protected:
    uint8_t ByteCount() const override { return 0x12; }
    uint8_t IdentityRegister() const override { return 8; }
    uint8_t IdentityValue() const override { return 0x08; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LatchStrap(uint8_t fs) override;
    uint8_t ReadOnlyBits(uint8_t reg) const override;
    uint8_t TimerRegister() const override { return 4; }
};

}  // namespace board
