#pragma once
// Puts the preset's clock generator on the SMBus at 0xD2 (a row of the machine's builders).
#include <stdint.h>

namespace board {

class Machine;
struct Preset;
class IcsClockChip;

const uint8_t kClockChipAddress = 0xD2;

void BuildClockChip(Machine& machine, const Preset& preset);
// The clock generator of the board, or 0 when it carries none of this family.
IcsClockChip* ClockChipOf(Machine& machine);
// The board's reset line, pulled by a watchdog that ran out: counted in the value
// "watchdog_resets", which survives the reboot, and every part powers on.
void WatchdogReset(Machine& machine);

}  // namespace board
