#include "board/Builders.h"

namespace board {

// After the PCI functions and the BIOS image, in this order. A device family adds its row.
const PartBuilder kPartBuilders[] = {
    0,
};

}  // namespace board
