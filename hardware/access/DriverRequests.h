#pragma once
// The control codes of the kernel driver Qv_I2cIo and the layouts of their request buffers.
// The driver answers in place, in the same buffer. All fields are little-endian, fixed width,
// the same on 32- and 64-bit Windows.
#include <stdint.h>

namespace driver_request {

constexpr uint32_t ReadIndexedByte = 0x226024;
constexpr uint32_t WriteIndexedByte = 0x226040;
constexpr uint32_t ReadPhysicalMemory = 0x226044;
constexpr uint32_t ReadPciConfigWord = 0x226048;
constexpr uint32_t ReadPortByte = 0x22604C;
constexpr uint32_t WritePortByte = 0x226050;

struct IndexedByte {  // 0x226024 and 0x226040
    uint32_t IndexPort;
    uint32_t DataPort;
    uint32_t Index;
    uint32_t Answer;  // low byte: the byte read
    uint32_t Value;   // the byte to write
};

struct PciConfigWord {  // 0x226048
    uint32_t Bus;
    uint32_t Device;
    uint32_t Function;
    uint32_t Register;
    uint16_t Answer;
    uint16_t Unused;
};

struct PortByte {  // 0x22604C and 0x226050
    uint32_t Port;
    uint32_t Answer;  // low byte: the byte read
    uint32_t Value;   // the byte to write
};

// 0x226044: a header of 6 bytes, then the bytes read.
constexpr uint32_t PhysicalMemoryHeader = 6;
constexpr uint32_t PhysicalMemoryMaxLength = 0xFFFF;

static_assert(sizeof(IndexedByte) == 20, "indexed request is 20 bytes");
static_assert(sizeof(PciConfigWord) == 20, "PCI request is 20 bytes");
static_assert(sizeof(PortByte) == 12, "port request is 12 bytes");

}  // namespace driver_request
