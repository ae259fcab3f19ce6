// Intel 845PE with the ICH4 (SMBus at 0:31.3, base 0x0540) and a Cypress CY28349, the board
// whose model MVK4RZ takes that chip.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0xE7, 1, 0x61},  // capability bytes of the 845PE
    {0xE8, 1, 0x21},
    {0xC6, 2, 0x0800},  // clock ratio: FSB 100 (bit 12 clear), DDR266 (bit 11)
};

const PciRegister kSmbus[] = {
    {0x04, 2, 0x0001},
    {0x20, 4, 0x00000541},
    {0x40, 1, 0x01},
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x2560,
     .revision = 0x02,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 31,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x24C0,
     .revision = 0x02,
     .classCode = PciClass::kIsaBridge,
     .registers = kBridgeHeadRegisters,
     .registerCount = Count(kBridgeHeadRegisters)},
    {.bus = 0,
     .device = 31,
     .function = 3,
     .vendorId = 0x8086,
     .deviceId = 0x24C3,
     .revision = 0x02,
     .classCode = PciClass::kSmbus,
     .registers = kSmbus,
     .registerCount = Count(kSmbus)},
};

}  // namespace

extern const Preset kPresetMvk845pe = {
    .name = "mvk-845pe",
    .description = "Intel 845PE and ICH4 with a CY28349, Pentium 4",
    .biosId = "MMVK0518 CY 4RZ",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "CY28349",
    .clockStrap = 29,  // FS 29: 100 MHz (400 MT/s bus)
    .stableCpuKHz = 108000,
    .superIo = "W83697HF",
};

}  // namespace board
