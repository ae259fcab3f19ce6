/*
 * Recognises the 845PE as device 0x2560 with capability bytes 0x61 and 0x21, and takes its memory
 * clock from the 845G ratio rule.
 */
#include "hardware/hub/Intel845PEMchIo.h"

using namespace IntelHub;

Intel845PEMchIo::Intel845PEMchIo()
    : IntelMchIo("Intel 845PE MCH", "Intel 845PE Memory Controller Hub for DDR") {}

bool Intel845PEMchIo::Detect() { return IntelHubIs(kDevice845G) && CapabilityBytesAre(0x61, 0x21); }

double Intel845PEMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio845G()); }
