/*
 * Recognises the nForce2 hub by vendor and device id and reads its memory-to-FSB ratio from the
 * word at 0x70 of function 3.
 */
#include "hardware/hub/nVidiaC18Io.h"

namespace {
const uint16_t kVendorId = 0x10DE;
const uint16_t kDevice = 0x01E0;

const uint8_t kMemoryFunction = 3;
const uint8_t kRatioWord = 0x70;
const unsigned kMemoryShift = 4;
const uint16_t kFieldMask = 0xF;
}  // namespace

nVidiaC18Io::nVidiaC18Io()
    : PciMchIo("nVidia Crush 17/18", "nVidia Crush 17/18 Memory Controller Hub", true) {}

bool nVidiaC18Io::Detect() { return HubIs(kVendorId, kDevice); }

double nVidiaC18Io::GetMemClock(double fsb) {
    uint16_t w = ReadPciConfigWord(0, 0, kMemoryFunction, kRatioWord);
    // Example: a word of 0x0043 gives M 4 and D 3. Any bits above bit 7 are masked off and
    // ignored.
    unsigned m = (w >> kMemoryShift) & kFieldMask;
    unsigned d = w & kFieldMask;
    if (d == 0) return 0.0;
    return RatioClock(fsb, m, d);
}
