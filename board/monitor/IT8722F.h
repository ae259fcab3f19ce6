#pragma once
// ITE IT8722F: chip id 0x87, 0x22.
#include "board/monitor/IteSuperIo.h"

namespace board {

class IT8722F : public IteSuperIo {
public:
    static constexpr uint8_t kChipIdLow = 0x22;
    explicit IT8722F(const MonitorInputs& inputs) : IteSuperIo("IT8722F", kChipIdLow, inputs) {}
};

}  // namespace board
