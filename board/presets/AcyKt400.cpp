// VIA KT400 with the VT8235 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500) and a
// Cypress W312-02, Athlon XP; board model ACY.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0x54, 1, 0x40},  // FSB select 01: 133 MHz
    {0x69, 1, 0x40},  // DRAM clock select 01: DDR333 from the 133 MHz FSB
};

const PciRegister kSouth[] = {
    {0x04, 2, 0x0087},
    {0x0E, 1, 0x80},
    {0xD0, 2, 0x0501},  // SMBus I/O base, bit 0 reads as set
    {0xD2, 1, 0x01},    // SMBus host configuration: host enabled
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x1106,
     .deviceId = 0x3189,
     .revision = 0x00,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 17,
     .function = 0,
     .vendorId = 0x1106,
     .deviceId = 0x3177,
     .revision = 0x00,
     .classCode = PciClass::kIsaBridge,
     .registers = kSouth,
     .registerCount = Count(kSouth)},
};

}  // namespace

extern const Preset kPresetAcyKt400 = {
    .name = "acy-kt400",
    .description = "VIA KT400 and VT8235 with a W312-02, Athlon XP",
    .biosId = "ACY0707 vt8235 KT400",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "W312",
    .clockStrap = 31,  // FS 31: 133.3 MHz (266 MT/s bus)
    .stableCpuKHz = 140000,
    .superIo = "IT8712F",
};

}  // namespace board
