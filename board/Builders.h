#pragma once
// The steps that put a board's devices on the machine after its PCI functions and BIOS image
// stand: SMBus host controllers, chips on the SMBus, the Super I/O, ... Each step reads what it
// needs from the preset. The table is in board/Builders.cpp; a new device family adds one row.
#include <stdint.h>

namespace board {

class Machine;
struct Preset;

typedef void (*PartBuilder)(Machine& machine, const Preset& preset);

// Ends with a null entry.
extern const PartBuilder kPartBuilders[];

}  // namespace board
