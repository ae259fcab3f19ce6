#pragma once
// ITE IT8712F: chip id 0x87, 0x12.
#include "board/monitor/IteSuperIo.h"

namespace board {

class IT8712F : public IteSuperIo {
public:
    static constexpr uint8_t kChipIdLow = 0x12;
    explicit IT8712F(const MonitorInputs& inputs) : IteSuperIo("IT8712F", kChipIdLow, inputs) {}
};

}  // namespace board
