#pragma once
// The device contracts of the virtual mainboard. Every device is a register file with its
// power-on state and the effect of each access, in the words of its own datasheet.
// Freestanding: no library runtime, no exceptions; memory comes from board::Allocate.
#include <stddef.h>
#include <stdint.h>

namespace board {

void* Allocate(size_t bytes);  // zero-filled; the host (driver or test) supplies it
void Release(void* block);

class Text;

// Everything the machine owns: created with new (memory from Allocate), deleted by the machine,
// brought back to its power-on state by every reset.
class Part {
public:
    virtual ~Part() {}
    virtual void PowerOn() = 0;  // back to the power-on state (reset or watchdog expiry)
    // Time has passed: a part that counts (a watchdog) looks at the machine's clock, now.
    virtual void Tick(uint32_t now) {}
    // Adds the part's visible state to `boardctl show` as key=value lines.
    virtual void Show(Text& out) const {}

    static void* operator new(size_t bytes) noexcept { return Allocate(bytes); }
    static void operator delete(void* block) { Release(block); }
    static void operator delete(void* block, size_t) { Release(block); }
};

// Something on the I/O port space. The machine routes each byte access of a mapped range here;
// wider accesses arrive as consecutive bytes, low byte first.
class PortDevice : public Part {
public:
    virtual uint8_t ReadPort(uint16_t port) = 0;
    virtual void WritePort(uint16_t port, uint8_t value) = 0;
};

// A block that decodes its own ports from a base register, as a PCI device does: the machine asks
// it about every port that no fixed range claims, so moving the base moves the block.
class DecodingDevice : public PortDevice {
public:
    virtual bool Decodes(uint16_t port) const = 0;
};

// A chip on the SMBus, as the host controller sees it. Addresses are 8-bit write addresses.
// An answer of false is a missing acknowledge: the host shows its device-error condition.
class SmbusSlave : public Part {
public:
    virtual bool WriteByteData(uint8_t command, uint8_t value) = 0;
    virtual bool ReadByteData(uint8_t command, uint8_t& value) = 0;
    // Block write: count bytes for registers command.. ; block read: the slave sends its own
    // byte count first, then up to 255 bytes.
    virtual bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) = 0;
    virtual bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) = 0;
};

}  // namespace board
