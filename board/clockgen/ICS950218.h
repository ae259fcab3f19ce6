#pragma once
// ICS950218: the timing hub of Intel 845/865/875 boards.
//   byte 0      bit 7 set: software frequency select in bits 7:4 and 2 (power-on: clear)
//   byte 1      FS4:0 as strapped (read-only)
//   byte 7      device id 0x28
//   byte 10     bit 6: watchdog enable
//   byte 16     bits 3:0: AGP divider index (the family's own place)
#include "board/clockgen/IcsClockChip.h"

namespace board {

class ICS950218 : public IcsClockChip {
public:
    ICS950218(Machine& machine, uint8_t strap);
    const char* Model() const override { return "ICS950218"; }

protected:
    uint8_t IdentityLow() const override { return 0x21; }  // revision 2, vendor ICS
    uint8_t IdentityHigh() const override { return 0x28; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LatchStrap(uint8_t fs) override;
    uint8_t WatchdogMask() const override { return 0x40; }
    uint8_t ReadOnlyBits(uint8_t reg) const override;
};

}  // namespace board
