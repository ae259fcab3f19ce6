#pragma once
// The general-purpose I/O block of a south bridge, as the datasheets describe it: byte registers
// in I/O space at the base that a configuration word holds. The base's low bits are hardwired (bit
// 0, the I/O-space flag, reads as set), so the block lies on its own size; it is decoded from the
// word's current value at every access, so moving the base moves the block, and a base of 0
// decodes nothing. An output pin drives the level its register bit holds.
//
// Where the board wires pins to the select inputs of its core and DIMM regulators
// (GpioVoltageWiring), each write that changes a select changes that voltage at once, and the
// core voltage reaches the hardware monitor's core input, as on a real board. The models add
// their block size and, on VIA, separate input and output bytes.
#include <stdint.h>
#include "board/Device.h"
#include "board/Preset.h"

namespace board {

class HwMonitorChip;
class PciFunction;
class Text;

class SouthBridgeGpio : public DecodingDevice {
public:
    static constexpr uint32_t kMaxSize = 0x80;

    bool Decodes(uint16_t port) const override;
    uint8_t ReadPort(uint16_t port) override;
    void WritePort(uint16_t port, uint8_t value) override;
    void PowerOn() override;
    void Show(Text& out) const override;

    virtual const char* Model() const = 0;
    uint16_t Base() const;  // 0: the block is off
    // A byte as a read of the block shows it (0 beyond the block).
    uint8_t Register(uint8_t offset) const;
    uint8_t CoreSelect() const { return Select(wiring_.corePins); }
    uint8_t DimmSelect() const { return Select(wiring_.dimmPins); }
    uint32_t CoreMv() const { return wiring_.coreMv[CoreSelect()]; }
    uint32_t DimmMv() const { return wiring_.dimmMv[DimmSelect()]; }

protected:
    // baseHolder's word at baseRegister holds the base; monitor: the chip whose core input the
    // core regulator feeds (0: none).
    SouthBridgeGpio(uint32_t size, const PciFunction& baseHolder, uint8_t baseRegister,
                    const GpioVoltageWiring& wiring, HwMonitorChip* monitor);

    // What a read at the offset shows, and what a write there does.
    virtual uint8_t Level(uint8_t offset) const { return regs_[offset]; }
    virtual void Store(uint8_t offset, uint8_t value) { regs_[offset] = value; }
    // Where the output that drives the pin read at the offset is kept.
    virtual uint8_t OutputOf(uint8_t offset) const { return offset; }
    // The regulators follow the pins; the monitor hears of a new core select.
    void Follow();

    uint8_t regs_[kMaxSize];

private:
    uint8_t Select(const GpioPin* pins) const;
    void Strap(const GpioPin* pins, uint8_t select);

    uint32_t size_;
    const PciFunction& baseHolder_;
    uint8_t baseRegister_;
    GpioVoltageWiring wiring_;
    HwMonitorChip* monitor_;
    uint8_t followedCore_;
};

}  // namespace board
