// VIA P4X400 with the VT8235 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500) and a
// Cypress CY28341; board model PCZ.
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
     .deviceId = 0x3168,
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

extern const Preset kPresetPczP4x400 = {
    .name = "pcz-p4x400",
    .description = "VIA P4X400 and VT8235 with a CY28341, Pentium 4",
    .biosId = "PCZ0611 vt8235 P4X400",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "CY28341",
    .clockStrap = 15,  // FS 15: 133.3 MHz (533 MT/s bus)
    .stableCpuKHz = 146000,
    .superIo = "IT8705F",
};

}  // namespace board
