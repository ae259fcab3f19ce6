/*
 * The CY28325 on the shared Cypress clock model: the strap latches as FS4:0 into bits 7:3 of byte
 * 15, which stay read-only. It has the same 32-entry table as the CY28323. AGP and PCI clocks come
 * from BandKHz with six bands and a CPU divider of 4.
 */
#include "board/clockgen/CY28325.h"

namespace board {

namespace {
const uint8_t kRegFsLatch = 15;
const uint8_t kFsShift = 3;
const uint8_t kFsBits = 0xF8;
const uint32_t kCpuDivider = 4;

const uint32_t kFrequencyKHz[32] = {
    102000, 105000, 108000, 111000, 114000, 117000, 120000, 123000, 126000, 130000, 136000,
    140000, 144000, 148000, 152000, 156000, 160000, 164000, 166600, 170000, 175000, 180000,
    185000, 190000, 66800,  100200, 133600, 200400, 66600,  100000, 200000, 133300,
};

const CypressClockChip::Band kBands[] = {
    {667, 4, 8},   {1260, 6, 12},  {1333, 7, 14},
    {1666, 8, 16}, {2000, 10, 20}, {CypressClockChip::kLastBand, 12, 24},
};
}  // namespace

uint32_t CY28325::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

// Strap 29 (100000 kHz in the table) latches into byte 15 as 29 << 3 = 0xE8.
void CY28325::LatchStrap(uint8_t fs) { regs_[kRegFsLatch] = uint8_t((fs & 0x1F) << kFsShift); }

uint8_t CY28325::ReadOnlyBits(uint8_t reg) const {
    return reg == kRegFsLatch ? kFsBits : CypressClockChip::ReadOnlyBits(reg);
}

uint32_t CY28325::AgpKHz() const { return BandKHz(kBands, kCpuDivider, false); }

uint32_t CY28325::PciKHz() const { return BandKHz(kBands, kCpuDivider, true); }

}  // namespace board
