#pragma once
// CY28405: the timing hub of Intel 865/875 boards with an ICH5.
//   byte 0      bits 4:0: FS4:0 as strapped (read-only)
//   byte 7      device id 0x48
//   byte 11     watchdog control: bits 6:0 all set arm it, for a fixed time-out
//   byte 12     N bits 8:1
//   byte 13     bit 7: N bit 0; bits 6:0: M
//   byte 14     bit 0: the PLL runs on bytes 12 and 13 (else on the straps)
//
//   CPU = reference x N / M
// The reference is one of three, by the band of the strapped frequency: about 24 MHz for 100 to
// 125 MHz, 32 MHz for 126 to 166 MHz, 48 MHz for every other. Nothing software writes changes the
// band. AGP and PCI come from a PLL of their own at 66.67 and 33.33 MHz.
#include "board/clockgen/CypressClockChip.h"

namespace board {

class CY28405 : public CypressClockChip {
public:
    // Longer than the longest watched stretch of a verification pass.
    static const uint32_t kWatchdogTimeoutMs = 60000;

    CY28405(Machine& machine, uint8_t strap) : CypressClockChip(machine, strap) {}
    const char* Model() const override { return "CY28405"; }
    uint32_t AgpKHz() const override;
    uint32_t PciKHz() const override;
    uint32_t PllM() const override;
    uint32_t PllN() const override;
    uint32_t Reference10Hz() const;

protected:
    uint8_t ByteCount() const override { return 0x0F; }
    uint8_t IdentityRegister() const override { return 7; }
    uint8_t IdentityValue() const override { return 0x48; }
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
