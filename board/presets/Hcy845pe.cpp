// Intel 845PE with the ICH4 (SMBus at 0:31.3, base 0x0540) and a Cypress CY28323; board model
// HCY.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0xE7, 1, 0x61},  // capability bytes of the 845PE
    {0xE8, 1, 0x21},
    {0xC6, 2, 0x1400},  // clock ratio: FSB 133 (bit 12), DDR333 (bits 11:10 = 01)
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

extern const Preset kPresetHcy845pe = {
    .name = "hcy-845pe",
    .description = "Intel 845PE and ICH4 with a CY28323, Pentium 4",
    .biosId = "HCY0304 rev1.0",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "CY28323",
    .clockStrap = 31,  // FS 31: 133.3 MHz (533 MT/s bus)
    .stableCpuKHz = 140000,
    .superIo = "W83627HF",
};

}  // namespace board
