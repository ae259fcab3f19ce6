/*
 * Adds the CY28349's own parts to the 48 MHz-reference base: a 32-entry strap table, FS4:0 latched
 * into byte 0 as read-only bits, and AGP and PCI outputs that never follow the CPU clock.
 */
#include "board/clockgen/CY28349.h"

namespace board {

namespace {
const uint8_t kRegFsLatch = 0;
const uint8_t kFsBits = 0x1F;
const uint32_t kAgpKHz = 66667;
const uint32_t kPciKHz = 33333;

const uint32_t kFrequencyKHz[32] = {
    100700, 100900, 108000, 101200, 114000, 117000, 120000, 123000, 126000, 130000, 133900,
    134200, 134500, 148000, 152000, 156000, 160000, 164000, 167400, 170000, 175000, 180000,
    185000, 190000, 166800, 100200, 133600, 200400, 166600, 100000, 200000, 133300,
};
}  // namespace

// Only the low five bits index the table, so any strap value stays within its 32 entries.
uint32_t CY28349::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

void CY28349::LatchStrap(uint8_t fs) { regs_[kRegFsLatch] = uint8_t(fs & kFsBits); }

uint8_t CY28349::ReadOnlyBits(uint8_t reg) const {
    return reg == kRegFsLatch ? kFsBits : CypressClockChip::ReadOnlyBits(reg);
}

uint32_t CY28349::AgpKHz() const { return kAgpKHz; }

uint32_t CY28349::PciKHz() const { return kPciKHz; }

}  // namespace board
