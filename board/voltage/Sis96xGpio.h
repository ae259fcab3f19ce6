#pragma once
// The GPIO block of the SiS 962 and 963, whose base the host bridge keeps (configuration word 0x68
// of 0:0.0): 128 bytes; each level register reads back what was written to an output.
#include "board/voltage/SouthBridgeGpio.h"

namespace board {

class Sis96xGpio : public SouthBridgeGpio {
public:
    static constexpr uint32_t kSize = 0x80;
    static constexpr uint8_t kBaseRegister = 0x68;

    Sis96xGpio(const PciFunction& hostBridge, const GpioVoltageWiring& wiring,
               HwMonitorChip* monitor)
        : SouthBridgeGpio(kSize, hostBridge, kBaseRegister, wiring, monitor) {}
    const char* Model() const override { return "SiS96x"; }
};

}  // namespace board
