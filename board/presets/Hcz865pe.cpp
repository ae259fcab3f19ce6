// Intel 865PE with the ICH5 (SMBus at 0:31.3, base 0x0400) and a Cypress CY28405; board model
// HCZ.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},  // command: memory space, bus master
    {0xE7, 1, 0x21},    // capability bytes of the 865PE
    {0xE8, 1, 0x00},
    {0xC6, 2, 0x0802},  // clock ratio: FSB 200 (bits 1:0 = 10), DDR400 (bits 11:10 = 10)
};

const PciRegister kLpc[] = {
    {0x04, 2, 0x000F}, {0x0E, 1, 0x80},  // multi-function device
};

const PciRegister kSmbus[] = {
    {0x04, 2, 0x0001},      // command: I/O space
    {0x20, 4, 0x00000401},  // SMBus base, bit 0 the I/O-space indicator
    {0x40, 1, 0x01},        // host configuration: host enabled
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x2570,
     .revision = 0x02,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 31,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x24D0,
     .revision = 0x02,
     .classCode = PciClass::kIsaBridge,
     .registers = kLpc,
     .registerCount = Count(kLpc)},
    {.bus = 0,
     .device = 31,
     .function = 3,
     .vendorId = 0x8086,
     .deviceId = 0x24D3,
     .revision = 0x02,
     .classCode = PciClass::kSmbus,
     .registers = kSmbus,
     .registerCount = Count(kSmbus)},
};

}  // namespace

extern const Preset kPresetHcz865pe = {
    .name = "hcz-865pe",
    .description = "Intel 865PE and ICH5 with a CY28405, Pentium 4",
    .biosId = "HCZ1002 rev2.0",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "CY28405",
    .clockStrap = 30,  // FS 30: 200 MHz (800 MT/s bus)
    .stableCpuKHz = 212000,
    .superIo = "IT8712F",
};

}  // namespace board
