/*
 * Recognises the 845 as device 0x1A30 with revision 0x04 or lower, which keeps it apart from the
 * 845E at revision 0x11. Its memory clock follows the 845 ratio rule.
 */
#include "hardware/hub/Intel845MchIo.h"

using namespace IntelHub;

Intel845MchIo::Intel845MchIo()
    : IntelMchIo("Intel 845 MCH", "Intel 845 Memory Controller Hub for DDR") {}

bool Intel845MchIo::Detect() {
    return IntelHubIs(kDevice845) && HubByte(HubReg::kRevision) <= 0x04;
}

double Intel845MchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio845()); }
