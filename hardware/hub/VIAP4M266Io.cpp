/*
 * Recognises the VIA P4M266 hub by device id.
 */
#include "hardware/hub/VIAP4M266Io.h"

namespace {
const uint16_t kDevice = 0x3148;
}  // namespace

VIAP4M266Io::VIAP4M266Io()
    : ViaMchIo("VIA P4M266(A)", "VIA VT8751(A) P4 DDR SMA North Bridge", false) {}

bool VIAP4M266Io::Detect() { return ViaHubIs(kDevice); }

double VIAP4M266Io::GetMemClock(double fsb) {
    // Bit 7 of byte 0x54 wins: while it is set, the DDR266 bit of byte 0x69 is not read.
    if (HubByte(ViaHub::kFsbSelect) & ViaHub::kFsbSelectHigh) return ClockFor(fsb, kAtFsb);
    return ClockFor(fsb, Ddr266Ratio());
}
