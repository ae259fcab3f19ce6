/*
 * Recognises the 875P by device id 0x2578 alone and shares the 865 ratio rule without the SDG row.
 */
#include "hardware/hub/Intel875PMchIo.h"

using namespace IntelHub;

Intel875PMchIo::Intel875PMchIo()
    : IntelMchIo("Intel 875P MCH", "Intel 875P Memory Controller Hub for DDR") {}

bool Intel875PMchIo::Detect() { return IntelHubIs(kDevice875); }

double Intel875PMchIo::GetMemClock(double fsb) { return ClockFor(fsb, Ratio865(false)); }
