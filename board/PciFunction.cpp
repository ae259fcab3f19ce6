/*
 * Models one PCI function as two 256-byte arrays: space_ holds what configuration cycles see now,
 * and powerOn_ holds what PowerOn copies back. Configuration writes skip the identity bytes, while
 * SetByte and SetPowerOnValue write any offset.
 */
#include "board/PciFunction.h"
#include "board/Text.h"

namespace board {

PciFunction::PciFunction(uint8_t bus, uint8_t device, uint8_t function)
    : bus_(bus), device_(device & 0x1F), function_(function & 7) {
    FillBytes(space_, 0, sizeof(space_));
    FillBytes(powerOn_, 0, sizeof(powerOn_));
}

bool PciFunction::At(uint8_t bus, uint8_t device, uint8_t function) const {
    return bus == bus_ && device == device_ && function == function_;
}

bool PciFunction::ReadOnly(uint8_t reg) {
    // Offsets 0x00-0x03 (vendor, device), 0x08-0x0B (revision, class) and 0x0E (header type).
    return reg <= 0x03 || (reg >= PciReg::kRevision && reg <= 0x0B) || reg == PciReg::kHeaderType;
}

uint8_t PciFunction::ReadConfig(uint8_t reg) { return space_[reg]; }

void PciFunction::WriteConfig(uint8_t reg, uint8_t value) {
    if (!ReadOnly(reg)) space_[reg] = value;
}

void PciFunction::SetPowerOnValue(uint8_t reg, uint32_t value, unsigned size) {
    // reg + i is compared as an int, so a 4-byte value at 0xFE keeps only its first two bytes.
    for (unsigned i = 0; i < size && reg + i < sizeof(powerOn_); ++i)
        powerOn_[reg + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PciFunction::PowerOn() { CopyBytes(space_, powerOn_, sizeof(space_)); }

uint16_t PciFunction::Word(uint8_t reg) const {
    // At 0xFF there is no next byte, so the high half reads 0xFF.
    uint8_t high = reg == 0xFF ? 0xFF : space_[reg + 1];
    return static_cast<uint16_t>(space_[reg] | high << 8);
}

void PciFunction::Show(Text& out) const {
    out.Add("pci.").Decimal(bus_).Add(':').Decimal(device_).Add('.').Decimal(function_).Add('=');
    out.Hex(Word(PciReg::kVendorId), 4).Add(':').Hex(Word(PciReg::kDeviceId), 4).Add('\n');
}

}  // namespace board
