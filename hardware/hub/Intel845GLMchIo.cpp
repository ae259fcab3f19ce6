/*
 * Recognises the 845GL as device 0x2560 with capability bytes 0x11 and 0x0E, and takes its memory
 * clock from the 845G ratio rule.
 */
#include "hardware/hub/Intel845GLMchIo.h"

using namespace IntelHub;

Intel845GLMchIo::Intel845GLMchIo()
    : IntelMchIo("Intel 845GL MCH", "Intel 845GL Memory Controller Hub for DDR") {}

bool Intel845GLMchIo::Detect() { return IntelHubIs(kDevice845G) && CapabilityBytesAre(0x11, 0x0E); }

double Intel845GLMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio845G()); }
