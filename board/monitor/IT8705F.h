#pragma once
// ITE IT8705F: chip id 0x87, 0x05.
#include "board/monitor/IteSuperIo.h"

namespace board {

class IT8705F : public IteSuperIo {
public:
    static constexpr uint8_t kChipIdLow = 0x05;
    explicit IT8705F(const MonitorInputs& inputs) : IteSuperIo("IT8705F", kChipIdLow, inputs) {}
};

}  // namespace board
