#pragma once
// CY28341: the timing hub of Pentium 4 boards with a VIA south bridge.
//   byte 0      bits 6:4: FS2:0, bit 1: FS3, as strapped (read-only)
//   byte 6      watchdog control: bits 3:0 all set arm it, for a fixed time-out
//   byte 7      bits 6:0: N
//   byte 8      device id 0x18
//   byte 9      bits 6:1: M; bit 0: the PLL runs on bytes 7 and 9 (else on the straps)
//
//   CPU = 96.016 MHz x N / M, at VCO / 2; AGP and PCI by the CPU clock's band. The select
// table puts 160 to 161 MHz (to 100 kHz) in the group of 200 MHz and above.
#include "board/clockgen/CypressClockChip.h"

namespace board {

class CY28341 : public CypressClockChip {
public:
    // Longer than the longest watched stretch of a verification pass.
    static const uint32_t kWatchdogTimeoutMs = 60000;

    CY28341(Machine& machine, uint8_t strap) : CypressClockChip(machine, strap) {}
    const char* Model() const override { return "CY28341"; }
    uint32_t AgpKHz() const override;
    uint32_t PciKHz() const override;
    uint32_t PllM() const override;
    uint32_t PllN() const override;

protected:
    uint8_t ByteCount() const override { return 0x10; }
    uint8_t IdentityRegister() const override { return 8; }
    uint8_t IdentityValue() const override { return 0x18; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LatchStrap(uint8_t fs) override;
    uint8_t ReadOnlyBits(uint8_t reg) const override;
    bool ProgramEnabled() const override;
    uint32_t PllKHz() const override;
    void LoadRomPll(uint32_t khz) override;
    bool WatchdogEnabled() const override;
    uint32_t WatchdogTimeoutMs() const override { return kWatchdogTimeoutMs; }
};

}  // namespace board
