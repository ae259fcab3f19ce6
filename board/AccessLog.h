#pragma once
// What the machine saw, in order: every port access of the processor, every configuration cycle
// and memory read a driver request made, and every request with its verdict. A ring: the oldest
// entries give way once it is full.
#include <stdint.h>

namespace board {

class Text;

enum AccessKind : uint8_t {
    AccessPortIn,      // address = port, value = what was read
    AccessPortOut,     // address = port, value = what was written
    AccessConfigRead,  // address = bus << 16 | device << 11 | function << 8 | register
    AccessMemoryRead,  // address = physical address, value = length
    AccessRequest,     // address = control code, value = input size; accepted
    AccessRejected,    // address = control code, value = input size; rejected
};

struct Access {
    uint32_t sequence;  // counts from 1 since the last clear
    uint32_t time;      // the machine's millisecond clock
    uint32_t address;
    uint32_t value;
    AccessKind kind;
    uint8_t width;  // bytes (ports, configuration); 0 otherwise
};

class AccessLog {
public:
    static constexpr uint32_t kCapacity = 8192;

    AccessLog();
    ~AccessLog();
    bool Ready() const { return entries_ != 0; }

    void Record(AccessKind kind, uint8_t width, uint32_t address, uint32_t value, uint32_t time);
    uint32_t Count() const;                    // entries held, at most kCapacity
    uint32_t Total() const { return total_; }  // entries recorded since the last clear
    const Access& At(uint32_t index) const;    // 0 is the oldest held
    void Clear();
    // One line per entry: "<sequence> <ms> <kind><width> <address> <value>", hex without prefix.
    void Write(Text& out) const;

private:
    Access* entries_;
    uint32_t total_;
};

}  // namespace board
