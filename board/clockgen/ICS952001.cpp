#include "board/clockgen/ICS952001.h"

namespace board {

namespace {
const unsigned kMemorySelectShift = 4;  // byte 15 bits 7:4

// FS3:2 pick the bus (100, 133, 200, 166 MHz); FS4 and FS1:0 steps above it.
const uint32_t kFrequencyKHz[32] = {
    100000, 100000, 100000, 100000, 133330, 133330, 133330, 133330, 200000, 200000, 200000,
    200000, 166670, 166670, 166670, 166670, 103000, 106000, 109000, 112000, 137000, 140000,
    143000, 146000, 205000, 210000, 215000, 220000, 170000, 175000, 180000, 185000,
};
}  // namespace

uint32_t ICS952001::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

void ICS952001::LoadStrapDividers() {
    ICS952005::LoadStrapDividers();
    regs_[Ics::kRegCpuDivider] |= kPowerOnMemorySelect << kMemorySelectShift;
}

}  // namespace board
