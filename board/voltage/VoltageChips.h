#pragma once
// Puts the preset's jumper-free voltage controller on the SMBus at 0x9C (a row of the machine's
// builders, after the hardware monitor whose core input it feeds).
#include <stdint.h>

namespace board {

class Machine;
struct Preset;
class AttansicVoltageChip;

const uint8_t kVoltageChipAddress = 0x9C;

void BuildVoltageChip(Machine& machine, const Preset& preset);
// The voltage controller of the board, or 0 when it carries none.
AttansicVoltageChip* VoltageChipOf(Machine& machine);

}  // namespace board
