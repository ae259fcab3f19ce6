#pragma once
// The GPIO block of Intel's ICH2, ICH4 and ICH5 (base in configuration word 0x58 of the LPC bridge
// 0:31.0): 64 bytes; each level register reads back what was written to an output.
#include "board/voltage/SouthBridgeGpio.h"

namespace board {

class IchGpio : public SouthBridgeGpio {
public:
    static constexpr uint32_t kSize = 0x40;
    static constexpr uint8_t kBaseRegister = 0x58;

    IchGpio(const PciFunction& bridge, const GpioVoltageWiring& wiring, HwMonitorChip* monitor)
        : SouthBridgeGpio(kSize, bridge, kBaseRegister, wiring, monitor) {}
    const char* Model() const override { return "ICH"; }
};

}  // namespace board
