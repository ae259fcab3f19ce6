/*
 * Recognises the 845GE as device 0x2560 with capability bytes 0x41 and 0x21, and takes its memory
 * clock from the 845G ratio rule.
 */
#include "hardware/hub/Intel845GEMchIo.h"

using namespace IntelHub;

Intel845GEMchIo::Intel845GEMchIo()
    : IntelMchIo("Intel 845GE MCH", "Intel 845GE Memory Controller Hub for DDR") {}

bool Intel845GEMchIo::Detect() { return IntelHubIs(kDevice845G) && CapabilityBytesAre(0x41, 0x21); }

double Intel845GEMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio845G()); }
