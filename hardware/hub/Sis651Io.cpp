/*
 * Recognises the SiS 651 hub by device id; its memory clock scales the FSB by the clock
 * generator's default memory-to-CPU proportion.
 */
#include "hardware/hub/Sis651Io.h"

#include "hardware/access/Rounding.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/manager/MSupport.h"

namespace {
const uint16_t kDevice = 0x0651;
}  // namespace

Sis651Io::Sis651Io() : SisMchIo("SiS 651", "SiS 651 Memory Controller Hub", false) {}

bool Sis651Io::Detect() { return SisHubIs(kDevice); }

double Sis651Io::GetMemClock(double fsb) {
    I2cClockGenIo* clockGen = Support.ClockGen;
    if (!clockGen) return 0.0;
    double memory = clockGen->GetDefaultMemClock();
    double cpu = clockGen->GetDefaultCpuClock();
    if (cpu == 0.0) return 0.0;
    // For example, an fsb of 150 with defaults of 166 and 133 gives 150 × 166 / 133 = 187.218…,
    // rounded to a tenth.
    return RoundToTenth(static_cast<long double>(fsb) * memory / cpu);
}
