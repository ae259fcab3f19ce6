/*
 * Recognises the 845G as device 0x2560 with revision 0x01 and bit 4 of capability byte 0xE7 clear.
 * Its memory clock follows the 845G ratio rule.
 */
#include "hardware/hub/Intel845GMchIo.h"

using namespace IntelHub;

Intel845GMchIo::Intel845GMchIo()
    : IntelMchIo("Intel 845G MCH", "Intel 845G Memory Controller Hub for DDR") {}

bool Intel845GMchIo::Detect() {
    return IntelHubIs(kDevice845G) && HubByte(HubReg::kRevision) == 0x01 &&
           (HubByte(kCapabilityE7) & 0x10) == 0;
}

double Intel845GMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio845G()); }
