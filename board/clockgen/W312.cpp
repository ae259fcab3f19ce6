/*
 * Latches FS4:0 into bits 7:3 of byte 5, which software cannot change, and takes the strap's
 * frequency from this model's own table. AGP and PCI come from BandKHz over kBands with a CPU
 * divider of 2, passing false for AGP and true for PCI.
 */
#include "board/clockgen/W312.h"

namespace board {

namespace {
const uint8_t kRegFsLatch = 5;
const uint8_t kFsShift = 3;
const uint8_t kFsBits = 0xF8;
const uint32_t kCpuDivider = 2;

const uint32_t kFrequencyKHz[32] = {
    156000, 154000, 152000, 147000, 144000, 142000, 138000, 136000, 124000, 122000, 117000,
    115000, 113000, 108000, 105000, 102000, 0,      0,      0,      200000, 190000, 180000,
    170000, 150000, 140000, 120000, 110000, 66600,  200000, 166600, 100000, 133300,
};

const CypressClockChip::Band kBands[] = {
    {667, 2, 4}, {1200, 3, 6}, {1666, 4, 8}, {2000, 5, 10}, {CypressClockChip::kLastBand, 6, 12},
};
}  // namespace

uint32_t W312::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

// The whole byte is replaced: fs 0x13 latches as 0x98.
void W312::LatchStrap(uint8_t fs) { regs_[kRegFsLatch] = uint8_t((fs & 0x1F) << kFsShift); }

uint8_t W312::ReadOnlyBits(uint8_t reg) const {
    return reg == kRegFsLatch ? kFsBits : CypressClockChip::ReadOnlyBits(reg);
}

uint32_t W312::AgpKHz() const { return BandKHz(kBands, kCpuDivider, false); }

uint32_t W312::PciKHz() const { return BandKHz(kBands, kCpuDivider, true); }

}  // namespace board
