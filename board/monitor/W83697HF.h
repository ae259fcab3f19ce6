#pragma once
// Winbond W83697HF: chip id 0x60, one core-voltage input (0x21 is not connected).
#include "board/monitor/WinbondHwMonitor.h"

namespace board {

class W83697HF : public WinbondHwMonitor {
public:
    static constexpr uint8_t kChipId = 0x60;
    explicit W83697HF(const MonitorInputs& inputs)
        : WinbondHwMonitor("W83697HF", kChipId, false, inputs) {}
};

}  // namespace board
