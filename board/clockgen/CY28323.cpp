/*
 * The CY28323 on the shared Cypress clock model: the strap latches as FS4:0 into bits 7:3 of byte
 * 5, which stay read-only. The CPU table has 32 entries. AGP and PCI clocks come from BandKHz with
 * this chip's five bands and a CPU divider of 2.
 */
#include "board/clockgen/CY28323.h"

namespace board {

namespace {
const uint8_t kRegFsLatch = 5;
const uint8_t kFsShift = 3;
const uint8_t kFsBits = 0xF8;
const uint32_t kCpuDivider = 2;

const uint32_t kFrequencyKHz[32] = {
    102000, 105000, 108000, 111000, 114000, 117000, 120000, 123000, 126000, 130000, 136000,
    140000, 144000, 148000, 152000, 156000, 160000, 164000, 166600, 170000, 175000, 180000,
    185000, 190000, 66800,  100200, 133600, 200400, 66600,  100000, 200000, 133300,
};

const CypressClockChip::Band kBands[] = {
    {667, 2, 4}, {1260, 3, 6}, {1666, 4, 8}, {2000, 5, 10}, {CypressClockChip::kLastBand, 6, 12},
};
}  // namespace

uint32_t CY28323::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

// Strap 25 (100200 kHz in the table) latches as 25 << 3 = 0xC8.
void CY28323::LatchStrap(uint8_t fs) { regs_[kRegFsLatch] = uint8_t((fs & 0x1F) << kFsShift); }

uint8_t CY28323::ReadOnlyBits(uint8_t reg) const {
    return reg == kRegFsLatch ? kFsBits : CypressClockChip::ReadOnlyBits(reg);
}

uint32_t CY28323::AgpKHz() const { return BandKHz(kBands, kCpuDivider, false); }

uint32_t CY28323::PciKHz() const { return BandKHz(kBands, kCpuDivider, true); }

}  // namespace board
