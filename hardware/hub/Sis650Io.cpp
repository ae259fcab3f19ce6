/*
 * Recognises the SiS 650 by device id and reports the memory clock as the FSB itself, rounded to
 * one decimal.
 */
#include "hardware/hub/Sis650Io.h"

namespace {
const uint16_t kDevice = 0x0650;
}  // namespace

Sis650Io::Sis650Io() : SisMchIo("SiS 650", "SiS 650 Memory Controller Hub", false) {}

bool Sis650Io::Detect() { return SisHubIs(kDevice); }

double Sis650Io::GetMemClock(double fsb) { return RatioClock(fsb, 1, 1); }
