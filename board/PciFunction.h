#pragma once
// One PCI function: a 256-byte configuration space with its power-on contents. The identity
// bytes (vendor, device, revision, class, header type) are read-only; every other byte takes
// what is written. Chips with registers that act on a write derive from it.
#include <stdint.h>
#include "board/Device.h"

namespace board {

namespace PciReg {
const uint8_t kVendorId = 0x00;
const uint8_t kDeviceId = 0x02;
const uint8_t kRevision = 0x08;
const uint8_t kClassCode = 0x09;  // programming interface, subclass, class
const uint8_t kHeaderType = 0x0E;
}  // namespace PciReg

class PciFunction : public Part {
public:
    PciFunction(uint8_t bus, uint8_t device, uint8_t function);

    uint8_t Bus() const { return bus_; }
    uint8_t DeviceNumber() const { return device_; }
    uint8_t FunctionNumber() const { return function_; }
    bool At(uint8_t bus, uint8_t device, uint8_t function) const;

    // A configuration cycle from the host bridge.
    virtual uint8_t ReadConfig(uint8_t reg);
    virtual void WriteConfig(uint8_t reg, uint8_t value);

    // The power-on contents, little-endian, size 1, 2 or 4 bytes.
    void SetPowerOnValue(uint8_t reg, uint32_t value, unsigned size);
    void PowerOn() override;
    void Show(Text& out) const override;  // pci.B:D.F=VVVV:DDDD

    // The current contents, for the board's own devices and for tests.
    uint8_t Byte(uint8_t reg) const { return space_[reg]; }
    uint16_t Word(uint8_t reg) const;
    void SetByte(uint8_t reg, uint8_t value) { space_[reg] = value; }

protected:
    static bool ReadOnly(uint8_t reg);

private:
    uint8_t bus_, device_, function_;
    uint8_t space_[256];
    uint8_t powerOn_[256];
};

}  // namespace board
