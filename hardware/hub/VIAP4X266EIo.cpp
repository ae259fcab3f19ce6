#include "hardware/hub/VIAP4X266EIo.h"

namespace {
const uint16_t kDevice = 0x3128;
const uint8_t kRevision = 0x01;  // the P4X266E; other revisions of the device are no hub of ours
}  // namespace

VIAP4X266EIo::VIAP4X266EIo() : ViaMchIo("VIA P4X266E", "VIA VT8753E North Bridge for DDR", false) {}

bool VIAP4X266EIo::Detect() { return ViaHubIs(kDevice) && HubByte(HubReg::kRevision) == kRevision; }

double VIAP4X266EIo::GetMemClock(double fsb) { return ClockFor(fsb, Ddr266Ratio()); }
