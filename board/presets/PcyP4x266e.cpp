// VIA P4X266E with the VT8233A south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0400) and a
// Cypress CY28325; board model PCY.
#include "board/Preset.h"
#include "board/Text.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006}, {0x69, 1, 0x40},  // bit 6: DDR266 from the 100 MHz FSB
};

const PciRegister kSouth[] = {
    {0x04, 2, 0x0087},
    {0x0E, 1, 0x80},
    {0xD0, 2, 0x0401},  // SMBus I/O base, bit 0 reads as set
    {0xD2, 1, 0x01},    // SMBus host configuration: host enabled
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x1106,
     .deviceId = 0x3128,
     .revision = 0x01,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 17,
     .function = 0,
     .vendorId = 0x1106,
     .deviceId = 0x3147,
     .revision = 0x00,
     .classCode = PciClass::kIsaBridge,
     .registers = kSouth,
     .registerCount = Count(kSouth)},
};

}  // namespace

extern const Preset kPresetPcyP4x266e = {
    .name = "pcy-p4x266e",
    .description = "VIA P4X266E and VT8233A with a CY28325, Pentium 4",
    .biosId = "PCY0520 vt8233a P4X266E",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "CY28325",
    .clockStrap = 29,  // FS 29: 100 MHz (400 MT/s bus)
    .stableCpuKHz = 110000,
    .superIo = "W83697HF",
};

}  // namespace board
