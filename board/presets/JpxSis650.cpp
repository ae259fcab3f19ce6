// SiS 650 with the SiS 962 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0), an
// ICS952005 and the board's watchdog at ports 0x104A/0x104B, Pentium 4 on the 133 MHz bus; board
// model JPX.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x1039,
     .deviceId = 0x0650,
     .revision = 0x01,
     .classCode = PciClass::kHostBridge,
     .registers = kHostBridgeRegisters,
     .registerCount = Count(kHostBridgeRegisters)},
    {.bus = 0,
     .device = 2,
     .function = 0,
     .vendorId = 0x1039,
     .deviceId = 0x0008,
     .revision = 0x14,
     .classCode = PciClass::kIsaBridge,
     .registers = kBridgeHeadRegisters,
     .registerCount = Count(kBridgeHeadRegisters)},
};

}  // namespace

extern const Preset kPresetJpxSis650 = {
    .name = "jpx-sis650",
    .description = "SiS 650 and SiS 962, Pentium 4",
    .biosId = "JPX0412 sis650",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "ICS952005",
    .clockStrap = 7,  // FS 7: 133.6 MHz (533 MT/s bus)
    .stableCpuKHz = 141000,
    .superIo = "W83627HF",
    .watchdogPorts = true,
};

}  // namespace board
