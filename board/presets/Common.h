#pragma once
// Configuration values that most boards share.
#include "board/Preset.h"

namespace board {

// A host bridge as the BIOS leaves it: memory space and bus mastering on.
inline constexpr PciRegister kHostBridgeRegisters[] = {
    {0x04, 2, 0x0006},
};

// The south bridge's first function, heading a multi-function device: decoding on, bit 7 of the
// header type set.
inline constexpr PciRegister kBridgeHeadRegisters[] = {
    {0x04, 2, 0x000F},
    {0x0E, 1, 0x80},
};

}  // namespace board
