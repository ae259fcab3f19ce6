#pragma once
// ICS94228: the system clock chip of Athlon boards with a VIA south bridge. Its PLL bytes and its
// watchdog sit elsewhere than on the family's timing hubs:
//   byte 0      bits 4:0: FS4:0 as strapped (read-only)
//   byte 4      watchdog command (power-on 0x44): 0xFF counts; 0x7F (load the time-out), 0x44
//               and every other value hold it stopped
//   byte 6      0x11, byte 7 0x0C: identity (read-only)
//   byte 8      block-read byte count (power-on 0x0F: bytes 0 to 14)
//   byte 9      bit 7: N bit 0; bits 6:0: M
//   byte 10     N bits 8:1
// The CPU output is the VCO over 2. AGP and PCI are the VCO over the dividers of the band that
// the CPU clock falls in: 1 and 4 below 66.65 MHz, 3 and 6 below 130, 4 and 8 below 160, 5 and 10
// below 200, 6 and 12 from 200 on.
// The watchdog's time-out is the chip's own, 45 s, longer than a verification holds the watch
// between two arms. The count starts when byte 4 becomes 0xFF; 0xFF written again (a write-back
// of the register file) changes nothing.
#include "board/clockgen/IcsClockChip.h"

namespace board {

class ICS94228 : public IcsClockChip {
public:
    static const uint8_t kRegFs = 0;
    static const uint8_t kRegWatchdog = 4;
    static const uint8_t kRegPllMN0 = 9;  // M, N bit 0
    static const uint8_t kRegPllN = 10;   // N bits 8:1
    static const uint8_t kWatchdogCount = 0xFF;
    static const uint8_t kWatchdogStop = 0x44;
    static const uint32_t kWatchdogMs = 45000;

    ICS94228(Machine& machine, uint8_t strap) : IcsClockChip(machine, strap) {}
    const char* Model() const override { return "ICS94228"; }
    void PowerOn() override;
    uint32_t AgpKHz() const override;
    uint32_t PciKHz() const override;

protected:
    uint8_t IdentityLow() const override { return 0x11; }
    uint8_t IdentityHigh() const override { return 0x0C; }
    uint32_t StrapTableKHz(uint32_t fs) const override;
    void LatchStrap(uint8_t fs) override;
    uint8_t ReadOnlyBits(uint8_t reg) const override;
    uint8_t PowerOnByteCount() const override { return 0x0F; }
    uint32_t RegisterM() const override;
    uint32_t RegisterN() const override;
    void StorePll(uint32_t m, uint32_t n) override;
    uint32_t CpuDivider() const override { return 2; }
    void LoadStrapDividers() override {}
    void Written(uint8_t reg, uint8_t before) override;
};

}  // namespace board
