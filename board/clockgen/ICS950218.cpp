/*
 * Adds the ICS950218's strap table and makes byte 1 a fully read-only latch holding FS4:0;
 * everything else comes from the ICS base.
 */
#include "board/clockgen/ICS950218.h"

namespace board {

namespace {
const uint8_t kRegFsLatch = 1;

const uint32_t kFrequencyKHz[32] = {
    102000, 105000, 108000, 111000, 114000, 117000, 120000, 123000, 126000, 130000, 136000,
    140000, 144000, 148000, 152000, 156000, 160000, 164000, 166600, 170000, 175000, 180000,
    185000, 190000, 66800,  100200, 133600, 200400, 66600,  100000, 200000, 133300,
};
}  // namespace

ICS950218::ICS950218(Machine& machine, uint8_t strap) : IcsClockChip(machine, strap) {}

uint32_t ICS950218::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

void ICS950218::LatchStrap(uint8_t fs) { regs_[kRegFsLatch] = uint8_t(fs & 0x1F); }

uint8_t ICS950218::ReadOnlyBits(uint8_t reg) const {
    // All eight bits of byte 1 are kept, so the bits above FS4:0, latched as 0, stay 0 after any
    // write.
    return reg == kRegFsLatch ? 0xFF : IcsClockChip::ReadOnlyBits(reg);
}

}  // namespace board
