#pragma once
// Winbond W83627HF: chip id 0x21, two core-voltage inputs.
#include "board/monitor/WinbondHwMonitor.h"

namespace board {

class W83627HF : public WinbondHwMonitor {
public:
    static constexpr uint8_t kChipId = 0x21;
    explicit W83627HF(const MonitorInputs& inputs)
        : WinbondHwMonitor("W83627HF", kChipId, true, inputs) {}
};

}  // namespace board
