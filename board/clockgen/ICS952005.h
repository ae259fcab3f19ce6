#pragma once
// ICS952005: a timing hub of SiS Pentium 4 boards. It has no watchdog of its own: the board's
// port watchdog (PortWatchdog.h) serves beside it.
//   byte 4      bits 7:4: FS3:0, bit 2: FS4 as strapped (read-only)
//   byte 6, 7   identity
//   byte 8      block-read byte count (the SiS host sets it before every block read)
//   byte 10     bit 7: M/N programming enable; while it is clear (power-on) the PLL keeps the
//               values the straps chose, whatever bytes 11 and 12 hold
//   byte 11, 12 M and N, as the family keeps them
//   byte 15     bits 3:0: CPU divider index
// AGP and PCI are locked to the CPU output, AGP = 2 x CPU / a and PCI = CPU / p, with a and p by
// the band that the CPU clock falls in (MHz):
//   below 66.65: 6, 6   below 130: 3, 3   below 160: 4, 4   below 164: 4, 5
//   below 190: 5, 5     below 200: 5, 6   from 200 on: 6, 6
#include "board/clockgen/IcsClockChip.h"

namespace board {

class ICS952005 : public IcsClockChip {
public:
    static const uint8_t kRegFs = 4;
    static const uint8_t kProgrammingEnable = 0x80;  // byte 10

    ICS952005(Machine& machine, uint8_t strap) : IcsClockChip(machine, strap) {}
    const char* Model() const override { return "ICS952005"; }
    uint32_t AgpKHz() const override;
    uint32_t PciKHz() const override;

protected:
    uint8_t IdentityLow() const override { return 0x21; }
    uint8_t IdentityHigh() const override { return 0x05; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LatchStrap(uint8_t fs) override;
    uint8_t ReadOnlyBits(uint8_t reg) const override;
    bool PllFromRegisters() const override;
    void LoadStrapDividers() override;
};

}  // namespace board
