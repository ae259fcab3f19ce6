/*
 * Recognises the 865P as device 0x2570 with capability bytes 0xA1 and 0x00, and uses the 865 ratio
 * rule without the SDG row.
 */
#include "hardware/hub/Intel865SDPMchIo.h"

using namespace IntelHub;

Intel865SDPMchIo::Intel865SDPMchIo()
    : IntelMchIo("Intel 865P MCH", "Intel 865P Memory Controller Hub for DDR") {}

bool Intel865SDPMchIo::Detect() { return IntelHubIs(kDevice865) && CapabilityBytesAre(0xA1, 0x00); }

double Intel865SDPMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio865(false)); }
