#pragma once
// The PCI functions of an nVidia nForce2 board (Crush 18 and MCP2, SMBus at 0:1.1, base word
// 0x54 = 0x5100) as the BIOS leaves them; the nForce2 boards differ only in what sits on the bus.
#include "board/presets/Common.h"

namespace board {

// The host bridge heads a multi-function device: its memory controller is function 3.
inline constexpr PciRegister kNforce2Hub[] = {
    {0x04, 2, 0x0006},
    {0x0E, 1, 0x80},
};

// The memory controller at 0:0.3 keeps the clock ratio: memory side in bits 7:4 of the word at
// 0x70, FSB side in bits 3:0.
inline constexpr PciRegister kNforce2MemoryController[] = {
    {0x70, 2, 0x0065},  // 6/5: DDR400 from the 166 MHz FSB
};

inline constexpr PciRegister kNforce2Smbus[] = {
    {0x04, 2, 0x0001},
    {0x50, 4, 0x00005001},  // first SMBus base
    {0x54, 4, 0x00005101},  // second SMBus base, where the clock chips hang
};

inline constexpr PciFunctionDescription kNforce2Pci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x10DE,
     .deviceId = 0x01E0,
     .revision = 0xC1,
     .classCode = PciClass::kHostBridge,
     .registers = kNforce2Hub,
     .registerCount = Count(kNforce2Hub)},
    {.bus = 0,
     .device = 0,
     .function = 3,
     .vendorId = 0x10DE,
     .deviceId = 0x01EB,
     .revision = 0xC1,
     .classCode = PciClass::kMemoryController,
     .registers = kNforce2MemoryController,
     .registerCount = Count(kNforce2MemoryController)},
    {.bus = 0,
     .device = 1,
     .function = 0,
     .vendorId = 0x10DE,
     .deviceId = 0x0060,
     .revision = 0xA4,
     .classCode = PciClass::kIsaBridge,
     .registers = kBridgeHeadRegisters,
     .registerCount = Count(kBridgeHeadRegisters)},
    {.bus = 0,
     .device = 1,
     .function = 1,
     .vendorId = 0x10DE,
     .deviceId = 0x0064,
     .revision = 0xA2,
     .classCode = PciClass::kSmbus,
     .registers = kNforce2Smbus,
     .registerCount = Count(kNforce2Smbus)},
};

}  // namespace board
