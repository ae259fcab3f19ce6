/*
 * The shared south bridge GPIO block. Ports are decoded from the holder's configuration word at
 * every access. Reads go through Level and writes through Store, and after each write or power-on
 * Follow turns the two core select pins into a millivolt figure for the monitor. PowerOn clears
 * the bytes and straps the regulators' pins, going through OutputOf so that models with separate
 * output bytes set the byte that drives the pin.
 */
#include "board/voltage/SouthBridgeGpio.h"

#include "board/PciFunction.h"
#include "board/Text.h"
#include "board/monitor/HwMonitorChip.h"

namespace board {

namespace {
const uint8_t kNoSelect = 0xFF;  // before the first power-on
}  // namespace

SouthBridgeGpio::SouthBridgeGpio(uint32_t size, const PciFunction& baseHolder, uint8_t baseRegister,
                                 const GpioVoltageWiring& wiring, HwMonitorChip* monitor)
    : size_(size <= kMaxSize ? size : kMaxSize),
      baseHolder_(baseHolder),
      baseRegister_(baseRegister),
      wiring_(wiring),
      monitor_(monitor),
      followedCore_(kNoSelect) {
    FillBytes(regs_, 0, sizeof regs_);
}

uint16_t SouthBridgeGpio::Base() const {
    // Example: size 0x40 and a word of 0xE001 give base 0xE000, because bits 5:0 are cleared.
    return uint16_t(baseHolder_.Word(baseRegister_) & ~(size_ - 1));
}

bool SouthBridgeGpio::Decodes(uint16_t port) const {
    uint16_t base = Base();
    // The unsigned difference is taken only once port >= base holds, so it cannot wrap.
    return base != 0 && port >= base && uint32_t(port - base) < size_;
}

uint8_t SouthBridgeGpio::ReadPort(uint16_t port) { return Level(uint8_t(port - Base())); }

void SouthBridgeGpio::WritePort(uint16_t port, uint8_t value) {
    Store(uint8_t(port - Base()), value);
    Follow();
}

uint8_t SouthBridgeGpio::Register(uint8_t offset) const {
    // Pins wired beyond the block read as low.
    return offset < size_ ? Level(offset) : 0;
}

// Every pin an input or low, but those the BIOS straps for the regulators' power-on selects.
void SouthBridgeGpio::PowerOn() {
    FillBytes(regs_, 0, sizeof regs_);
    Strap(wiring_.corePins, wiring_.coreStrap);
    Strap(wiring_.dimmPins, wiring_.dimmStrap);
    // 0xFF never equals a two-bit select, so the Follow below always reports.
    followedCore_ = kNoSelect;
    Follow();
}

uint8_t SouthBridgeGpio::Select(const GpioPin* pins) const {
    uint8_t select = 0;
    for (unsigned i = 0; i < 2; ++i)
        if (Register(pins[i].offset) >> (pins[i].bit & 7) & 1) select |= uint8_t(1u << i);
    return select;
}

void SouthBridgeGpio::Strap(const GpioPin* pins, uint8_t select) {
    for (unsigned i = 0; i < 2; ++i) {
        uint8_t at = OutputOf(pins[i].offset);
        // A pin whose output byte lies outside the block is left unstrapped.
        if (at >= size_) continue;
        uint8_t mask = uint8_t(1u << (pins[i].bit & 7));
        regs_[at] = (select >> i & 1) ? uint8_t(regs_[at] | mask) : uint8_t(regs_[at] & ~mask);
    }
}

// Only a change of the select moves the monitor's input, so a sensor set by hand stays until the
// pins change.
void SouthBridgeGpio::Follow() {
    uint8_t select = CoreSelect();
    if (select == followedCore_) return;
    followedCore_ = select;
    // The select is 0 to 3 and indexes the wiring's four core voltages.
    if (monitor_) monitor_->SetInput(InputVCoreA, int32_t(wiring_.coreMv[select]));
}

void SouthBridgeGpio::Show(Text& out) const {
    out.Line("gpio", Model());
    out.LineHex("gpio.base", Base(), 4);
    out.LineDecimal("gpio.core_select", CoreSelect());
    out.LineDecimal("gpio.core_mv", CoreMv());
    out.LineDecimal("gpio.dimm_select", DimmSelect());
    out.LineDecimal("gpio.dimm_mv", DimmMv());
}

}  // namespace board
