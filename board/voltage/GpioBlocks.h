#pragma once
// Puts the south bridge's GPIO block on the board where the preset wires pins to its regulators
// (a row of the machine's builders, after the hardware monitor whose core input it feeds).
namespace board {

class Machine;
class SouthBridgeGpio;
struct Preset;

void BuildGpioBlock(Machine& machine, const Preset& preset);
// The board's GPIO block, or 0 when it carries none.
SouthBridgeGpio* GpioBlockOf(Machine& machine);

}  // namespace board
