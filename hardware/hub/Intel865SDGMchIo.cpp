/*
 * Recognises the 865SDG as device 0x2570 with capability bytes 0x01 and 0x00, and uses the 865
 * ratio rule with the SDG row for FSB 200.
 */
#include "hardware/hub/Intel865SDGMchIo.h"

using namespace IntelHub;

Intel865SDGMchIo::Intel865SDGMchIo()
    : IntelMchIo("Intel 865SDG MCH", "Intel 865SDG Memory Controller Hub for DDR") {}

bool Intel865SDGMchIo::Detect() { return IntelHubIs(kDevice865) && CapabilityBytesAre(0x01, 0x00); }

double Intel865SDGMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio865(true)); }
