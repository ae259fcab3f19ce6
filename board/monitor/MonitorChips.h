#pragma once
// Puts the preset's Super I/O chip on the ports (a row of the machine's builders), and the board's
// handle on its sensors for boardctl and for the devices that drive a sensor themselves.
#include <stdint.h>

namespace board {

class HwMonitorChip;
class Machine;
struct Preset;

void BuildMonitorChip(Machine& machine, const Preset& preset);
// The board's hardware monitor, or 0 when it carries none.
HwMonitorChip* MonitorChipOf(Machine& machine);
// One sensor input by its name ("fan1_rpm", ...); false without a monitor or for another name.
bool SetMonitorInput(Machine& machine, const char* name, int32_t value);

}  // namespace board
