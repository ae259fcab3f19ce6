#pragma once
// ATXP1: the jumper-free voltage controller of Athlon boards; DIMM select in bits 1:0 of
// register 6 (power-on 0x03, 2.5 V). Its VID program register is 0, or 10 where the board
// straps it so (the nForce2 boards).
#include "board/voltage/AttansicVoltageChip.h"

namespace board {

class ATXP1 : public AttansicVoltageChip {
public:
    ATXP1(uint32_t processorMv, uint8_t vidProgram, HwMonitorChip* monitor)
        : AttansicVoltageChip(processorMv, vidProgram, monitor) {}
    const char* Model() const override { return "ATXP1"; }

protected:
    uint8_t DimmSelectShift() const override { return 0; }
};

}  // namespace board
