/*
 * Memory clock of the 845E: the FSB is scaled by the 845 ratio and truncated to whole MHz. A
 * result of 149 MHz or more is recomputed as 166/200 of the FSB, also truncated.
 */
#include "hardware/hub/Intel845EMchIo.h"

#include <stdint.h>

using namespace IntelHub;

namespace {
const uint16_t kFastMemoryFrom = 149;  // MHz, compared after truncation

uint16_t Truncated(long double mhz) { return static_cast<uint16_t>(static_cast<int64_t>(mhz)); }
}  // namespace

Intel845EMchIo::Intel845EMchIo()
    : IntelMchIo("Intel 845E MCH", "Intel 845E Memory Controller Hub for DDR") {}

bool Intel845EMchIo::Detect() {
    return IntelHubIs(kDevice845) && HubByte(HubReg::kRevision) == 0x11;
}

double Intel845EMchIo::GetMemClock(double fsb) {
    Ratio ratio = Ratio845();
    uint16_t mhz = Truncated(static_cast<long double>(fsb) * ratio.m / ratio.d);
    // Example: FSB 115 with ratio 133/100 gives 152.95, truncated to 152, so the clock becomes 115
    // × 166 / 200 = 95.45, truncated to 95.
    if (mhz >= kFastMemoryFrom) mhz = Truncated(static_cast<long double>(fsb) * 166 / 200);
    return mhz;
}
