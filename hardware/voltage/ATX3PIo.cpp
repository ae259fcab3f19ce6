/*
 * Gives the ATXP3 its DIMM field at bits 2:1 of the register, keeping every other bit.
 */
#include "hardware/voltage/ATX3PIo.h"

namespace {
const uint32_t kFieldShift = 1;
const uint32_t kFieldMask = 0x3;
const uint32_t kKeep = 0xF9;
}  // namespace

ATX3PIo::ATX3PIo() : AttansicOverclkIo("ATXP3", false) {}

uint32_t ATX3PIo::DimmField(uint32_t value) const { return (value >> kFieldShift) & kFieldMask; }

uint32_t ATX3PIo::WithDimmField(uint32_t value, uint32_t field) const {
    // Example: a value of 0xFF with field 2 gives 0xF9 | 0x04 = 0xFD.
    return (value & kKeep) | (field << kFieldShift);
}
