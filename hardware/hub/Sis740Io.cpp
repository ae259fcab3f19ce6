/*
 * Recognises the SiS 740 hub by device id; it never reports a memory clock, always 0.0.
 */
#include "hardware/hub/Sis740Io.h"

namespace {
const uint16_t kDevice = 0x0740;
}  // namespace

Sis740Io::Sis740Io() : SisMchIo("SiS 740", "SiS 740 Memory Controller Hub", true) {}

bool Sis740Io::Detect() { return SisHubIs(kDevice); }

double Sis740Io::GetMemClock(double) { return 0.0; }
