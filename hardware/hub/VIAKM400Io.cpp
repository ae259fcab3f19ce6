/*
 * Recognises the VIA KM400 hub by device id and looks up its memory ratio in a sixteen-row table
 * indexed by the ratio key.
 */
#include "hardware/hub/VIAKM400Io.h"

namespace {
const uint16_t kDevice = 0x3205;

typedef PciMchIo::Ratio Ratio;
constexpr Ratio kFsb = PciMchIo::kAtFsb;

// For example, key 6 (s 1, d 2) gives fsb × 200 / 133.
const Ratio kByKey[ViaHub::kKeys] = {
    kFsb, {133, 100}, {200, 100}, {166, 100}, kFsb, {166, 133}, {200, 133}, kFsb,
    kFsb, kFsb,       kFsb,       {133, 166}, kFsb, kFsb,       kFsb,       {133, 166},
};
}  // namespace

VIAKM400Io::VIAKM400Io() : ViaMchIo("VIA KM400", "VIA VT8378 North Bridge for DDR", true) {}

bool VIAKM400Io::Detect() { return ViaHubIs(kDevice); }

double VIAKM400Io::GetMemClock(double fsb) { return ClockFor(fsb, kByKey[RatioKey()]); }
