/*
 * Maps the strapped FS4:0 into two read-only fields, FS4 at byte 1 bit 2 and FS3:0 at byte 4 bits
 * 7:4, and moves the AGP divider index to the high nibble of byte 16. The PLL, the dividers and
 * the watchdog on byte 10 bits 6:5 run in IcsClockChip.
 */
#include "board/clockgen/ICS950905.h"

namespace board {

namespace {
const uint8_t kRegFs4 = 1;
const uint8_t kFs4Bit = 0x04;
const uint8_t kRegFsLow = 4;
const uint8_t kFsLowMask = 0xF0;

const uint32_t kFrequencyKHz[32] = {
    102000, 105000, 108000, 111000, 114000, 117000, 120000, 123000, 126000, 130000, 133900,
    140000, 144000, 148000, 152000, 156000, 160000, 164000, 166600, 170000, 175000, 180000,
    185000, 190000, 66800,  100900, 133600, 200400, 66600,  100000, 200000, 133300,
};
}  // namespace

uint32_t ICS950905::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

void ICS950905::LatchStrap(uint8_t fs) {
    // Only the FS bits change: fs 0x1A sets byte 1 bit 2 and puts 0xA in byte 4's high nibble.
    regs_[kRegFs4] = uint8_t((regs_[kRegFs4] & ~kFs4Bit) | ((fs & 0x10) ? kFs4Bit : 0));
    regs_[kRegFsLow] = uint8_t((regs_[kRegFsLow] & ~kFsLowMask) | ((fs & 0x0F) << 4));
}

uint8_t ICS950905::AgpDividerIndex() const { return uint8_t(regs_[Ics::kRegAgpDivider] >> 4); }

void ICS950905::SetAgpDividerIndex(uint8_t index) {
    regs_[Ics::kRegAgpDivider] =
        uint8_t((regs_[Ics::kRegAgpDivider] & 0x0F) | ((index & 0x0F) << 4));
}

uint8_t ICS950905::ReadOnlyBits(uint8_t reg) const {
    if (reg == kRegFs4) return kFs4Bit;
    if (reg == kRegFsLow) return kFsLowMask;
    return IcsClockChip::ReadOnlyBits(reg);
}

}  // namespace board
