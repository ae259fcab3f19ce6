#pragma once
// ATXP3: the jumper-free voltage controller of Pentium 4 boards; DIMM select in bits 2:1 of
// register 6 (power-on 0x06, 2.5 V). It programs the VID through register 0.
#include "board/voltage/AttansicVoltageChip.h"

namespace board {

class ATXP3 : public AttansicVoltageChip {
public:
    ATXP3(uint32_t processorMv, HwMonitorChip* monitor)
        : AttansicVoltageChip(processorMv, Atxp::kRegVidProgram, monitor) {}
    const char* Model() const override { return "ATXP3"; }

protected:
    uint8_t DimmSelectShift() const override { return 1; }
};

}  // namespace board
