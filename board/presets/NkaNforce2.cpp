// nVidia nForce2 400 (Crush 18 and MCP2, SMBus at 0:1.1, base word 0x54 = 0x5100), Athlon XP on
// the 166 MHz bus; board model NKA, on which the utility looks for no clock generator.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

// The host bridge heads a multi-function device: its memory controller is function 3.
const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0x0E, 1, 0x80},
};

const PciRegister kMemoryController[] = {
    {0x70, 2, 0x0065},  // 6/5: DDR400 from the 166 MHz FSB
};

const PciRegister kSmbus[] = {
    {0x04, 2, 0x0001},
    {0x50, 4, 0x00005001},
    {0x54, 4, 0x00005101},
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x10DE,
     .deviceId = 0x01E0,
     .revision = 0xC1,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 0,
     .function = 3,
     .vendorId = 0x10DE,
     .deviceId = 0x01EB,
     .revision = 0xC1,
     .classCode = PciClass::kMemoryController,
     .registers = kMemoryController,
     .registerCount = Count(kMemoryController)},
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
     .registers = kSmbus,
     .registerCount = Count(kSmbus)},
};

}  // namespace

extern const Preset kPresetNkaNforce2 = {
    .name = "nka-nforce2",
    .description = "nVidia nForce2 400, Athlon XP",
    .biosId = "NKA0620 nforce2-400",
    .pci = kPci,
    .pciCount = Count(kPci),
    .stableCpuKHz = 200000,
    .superIo = "IT8712F",
};

}  // namespace board
