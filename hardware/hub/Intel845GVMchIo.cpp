/*
 * Recognises the 845GV as device 0x2560 with capability bytes 0x11 and 0x0B, and takes its memory
 * clock from the 845G ratio rule.
 */
#include "hardware/hub/Intel845GVMchIo.h"

using namespace IntelHub;

Intel845GVMchIo::Intel845GVMchIo()
    : IntelMchIo("Intel 845GV MCH", "Intel 845GV Memory Controller Hub for DDR") {}

bool Intel845GVMchIo::Detect() { return IntelHubIs(kDevice845G) && CapabilityBytesAre(0x11, 0x0B); }

double Intel845GVMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio845G()); }
