/*
 * Recognises the VIA P4X400 hub by device id; its memory ratio comes from a sixteen-row table
 * indexed by the ratio key.
 */
#include "hardware/hub/VIAP4X400EIo.h"

namespace {
const uint16_t kDevice = 0x3168;

typedef PciMchIo::Ratio Ratio;
constexpr Ratio kFsb = PciMchIo::kAtFsb;

// Only keys 1–3, 5 and 6 name a ratio; the other eleven run at the FSB clock. Key 2 gives fsb ×
// 200 / 100.
const Ratio kByKey[ViaHub::kKeys] = {
    kFsb, {133, 100}, {200, 100}, {166, 100}, kFsb, {166, 133}, {200, 133}, kFsb,
    kFsb, kFsb,       kFsb,       kFsb,       kFsb, kFsb,       kFsb,       kFsb,
};
}  // namespace

VIAP4X400EIo::VIAP4X400EIo() : ViaMchIo("VIA P4X400", "VIA VT8754 North Bridge for DDR", false) {}

bool VIAP4X400EIo::Detect() { return ViaHubIs(kDevice); }

double VIAP4X400EIo::GetMemClock(double fsb) { return ClockFor(fsb, kByKey[RatioKey()]); }
