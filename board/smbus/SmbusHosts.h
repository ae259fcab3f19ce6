#pragma once
// Puts the south bridge's SMBus host controller on the machine (a row of the machine's builders):
// the preset's PCI functions say which south bridge the board carries, and the controller's
// registers are mapped at the I/O base its configuration space holds at power-on.
#include <stdint.h>

namespace board {

class Machine;
struct Preset;

void BuildSmbusHost(Machine& machine, const Preset& preset);

}  // namespace board
