// VIA KT600 with the VT8237 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500), Athlon XP,
// with the ATXP1 voltage controller; board model KVT.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0x54, 1, 0x40},  // FSB select 01: 133 MHz
    {0x69, 1, 0x40},  // DRAM clock select 01: DDR333 from the 133 MHz FSB (266 MT/s)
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
     .deviceId = 0x3189,  // KT400/KT600
     .revision = 0x00,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 17,
     .function = 0,
     .vendorId = 0x1106,
     .deviceId = 0x3227,
     .revision = 0x00,
     .classCode = PciClass::kIsaBridge,
     .registers = kSouth,
     .registerCount = Count(kSouth)},
};

}  // namespace

extern const Preset kPresetKvtKt600 = {
    .name = "kvt-kt600",
    .description = "VIA KT600 and VT8237, Athlon XP",
    .biosId = "KVT0212 vt8237 KT600",
    .pci = kPci,
    .pciCount = Count(kPci),
    .superIo = "W83697HF",
    .voltageChip = "ATXP1",
    .processorMv = 1650,  // a Barton asking 1.65 V
};

}  // namespace board
