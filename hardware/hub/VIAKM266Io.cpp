/*
 * Recognises the VIA KM266 hub by device id; its memory clock follows the shared DDR266 ratio.
 */
#include "hardware/hub/VIAKM266Io.h"

namespace {
const uint16_t kDevice = 0x3116;
}  // namespace

VIAKM266Io::VIAKM266Io() : ViaMchIo("VIA KM266", "VIA VT8375 North Bridge for DDR", true) {}

bool VIAKM266Io::Detect() { return ViaHubIs(kDevice); }

double VIAKM266Io::GetMemClock(double fsb) { return ClockFor(fsb, Ddr266Ratio()); }
