#pragma once
// The power-management I/O block of VIA's VT8235 and VT8237 with its GPIO pins (base in
// configuration word 0x88 of 0:17.0), 128 bytes:
//
//   0x4A, 0x4B   input levels of the pins (read-only): what the outputs below drive, unless
//                something outside holds a pin (a test says what)
//   0x4E, 0x4F   output bytes, kept as written
//   others       kept as written
#include "board/voltage/SouthBridgeGpio.h"

namespace board {

namespace Vt823x {
const uint8_t kFirstInput = 0x4A;
const uint8_t kLastInput = 0x4B;
const uint8_t kOutputDistance = 4;  // 0x4A is driven by 0x4E, 0x4B by 0x4F
}  // namespace Vt823x

class Vt823xGpio : public SouthBridgeGpio {
public:
    static constexpr uint32_t kSize = 0x80;
    static constexpr uint8_t kBaseRegister = 0x88;

    Vt823xGpio(const PciFunction& bridge, const GpioVoltageWiring& wiring, HwMonitorChip* monitor)
        : SouthBridgeGpio(kSize, bridge, kBaseRegister, wiring, monitor) {}
    const char* Model() const override { return "VT823x"; }
    void PowerOn() override;

    // An input byte held from outside at the given levels, or following its outputs again.
    void HoldInput(uint8_t offset, uint8_t levels);
    void ReleaseInputs();

protected:
    uint8_t Level(uint8_t offset) const override;
    void Store(uint8_t offset, uint8_t value) override;
    uint8_t OutputOf(uint8_t offset) const override;

private:
    static bool IsInput(uint8_t offset) {
        return offset >= Vt823x::kFirstInput && offset <= Vt823x::kLastInput;
    }
    bool held_[2] = {false, false};
    uint8_t heldLevels_[2] = {0, 0};
};

}  // namespace board
