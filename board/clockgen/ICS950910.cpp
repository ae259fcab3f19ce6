/*
 * Swaps in this model's frequency table and lets byte 10 bit 7 decide whether the PLL runs on
 * bytes 11 and 12 or on the values latched from the straps.
 */
#include "board/clockgen/ICS950910.h"

namespace board {

namespace {
const uint8_t kProgrammingEnable = 0x80;  // byte 10

const uint32_t kFrequencyKHz[32] = {
    102000, 105000, 108000, 111000, 114000, 117000, 120000, 123000, 126000, 130000, 133900,
    140000, 144000, 148000, 152000, 156000, 105000, 140000, 210000, 174990, 80000,  106660,
    160000, 133330, 100000, 133330, 200000, 166660, 100000, 133330, 200000, 166660,
};
}  // namespace

uint32_t ICS950910::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

bool ICS950910::PllFromRegisters() const {
    return (regs_[Ics::kRegWatchdogControl] & kProgrammingEnable) != 0;
}

}  // namespace board
