#pragma once
// ICS950905: a timing hub of VIA Pentium 4 boards.
//   byte 1      bit 2: FS4 as strapped (read-only)
//   byte 4      bits 7:4: FS3:0 as strapped (read-only)
//   byte 7      0xFF
//   byte 10     bits 6:5: watchdog enable (both set: counting)
//   byte 16     bits 7:4: AGP divider index
#include "board/clockgen/IcsClockChip.h"

namespace board {

class ICS950905 : public IcsClockChip {
public:
    ICS950905(Machine& machine, uint8_t strap) : IcsClockChip(machine, strap) {}
    const char* Model() const override { return "ICS950905"; }

protected:
    uint8_t IdentityLow() const override { return 0x11; }  // revision 1, vendor ICS
    uint8_t IdentityHigh() const override { return 0xFF; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LatchStrap(uint8_t fs) override;
    uint8_t WatchdogMask() const override { return 0x60; }
    uint8_t AgpDividerIndex() const override;
    void SetAgpDividerIndex(uint8_t index) override;
    uint8_t ReadOnlyBits(uint8_t reg) const override;
};

}  // namespace board
