/*
 * Keeps FS4:0 in byte 4 as read-only bits and lets byte 10 bit 7 choose between programmed and
 * strapped M and N. At power-on it sets only the CPU divider (index 0, divide by 2). AGP and PCI
 * come from the band of the computed CPU clock in kBands, not from divider fields.
 */
#include "board/clockgen/ICS952005.h"

namespace board {

namespace {
const uint8_t kFs4Bit = 0x04;      // byte 4
const uint8_t kFsLowMask = 0xF0;   // byte 4
const uint8_t kCpuDividerBy2 = 0;  // byte 15 bits 3:0

const uint32_t kFrequencyKHz[32] = {
    100200, 100200, 100200, 100200, 133600, 133600, 133600, 133600, 200050, 200050, 200050,
    200050, 166700, 166700, 166040, 166700, 100200, 100200, 100200, 100200, 133600, 133600,
    133600, 133600, 200050, 200050, 200050, 200050, 166700, 166700, 166040, 166700,
};

const IcsOutputBand kBands[] = {
    {66650, 6, 6},  {130000, 3, 3}, {160000, 4, 4},      {164000, 4, 5},
    {190000, 5, 5}, {200000, 5, 6}, {0xFFFFFFFFu, 6, 6},
};
}  // namespace

uint32_t ICS952005::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

void ICS952005::LatchStrap(uint8_t fs) {
    regs_[kRegFs] = uint8_t((regs_[kRegFs] & ~(kFsLowMask | kFs4Bit)) | ((fs & 0x0F) << 4) |
                            ((fs & 0x10) ? kFs4Bit : 0));
}

uint8_t ICS952005::ReadOnlyBits(uint8_t reg) const {
    if (reg == kRegFs) return kFsLowMask | kFs4Bit;
    return IcsClockChip::ReadOnlyBits(reg);
}

bool ICS952005::PllFromRegisters() const {
    return (regs_[Ics::kRegWatchdogControl] & kProgrammingEnable) != 0;
}

void ICS952005::LoadStrapDividers() { regs_[Ics::kRegCpuDivider] = kCpuDividerBy2; }

// A CPU clock near 133.6 MHz falls below 160000, so a = 4 and AGP comes out near 2 x 133.6 / 4 =
// 66.8 MHz.
uint32_t ICS952005::AgpKHz() const { return LockedKHz(2, BandOf(kBands, CpuKHz()).agp); }

uint32_t ICS952005::PciKHz() const { return LockedKHz(1, BandOf(kBands, CpuKHz()).pci); }

}  // namespace board
