/*
 * Recognises the 865PE as device 0x2570 with capability bytes 0x21 and 0x00, and uses the 865
 * ratio rule without the SDG row.
 */
#include "hardware/hub/Intel865SDPEMchIo.h"

using namespace IntelHub;

Intel865SDPEMchIo::Intel865SDPEMchIo()
    : IntelMchIo("Intel 865PE MCH", "Intel 865PE Memory Controller Hub for DDR") {}

bool Intel865SDPEMchIo::Detect() {
    return IntelHubIs(kDevice865) && CapabilityBytesAre(0x21, 0x00);
}

double Intel865SDPEMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio865(false)); }
