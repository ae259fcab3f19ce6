#pragma once
// Puts the preset's clock generator on the SMBus at 0xD2 (a row of the machine's builders).
#include <stdint.h>

namespace board {

class Machine;
struct Preset;
class ClockChip;

const uint8_t kClockChipAddress = 0xD2;

void BuildClockChip(Machine& machine, const Preset& preset);
// A new chip of the named model ("ICS950218", "CY28323", ...) with those straps, adopted by the
// machine and powered on but not attached; 0 for an unknown model.
ClockChip* MakeClockChip(Machine& machine, const char* model, uint8_t strap);
// The clock generator at 0xD2, or 0 when the board carries none.
ClockChip* ClockChipOf(Machine& machine);
// The board's reset line, pulled by a watchdog that ran out: counted in the value
// "watchdog_resets", which survives the reboot, and every part powers on.
void WatchdogReset(Machine& machine);

}  // namespace board
