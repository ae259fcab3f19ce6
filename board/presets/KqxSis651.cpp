// SiS 651 with the SiS 963 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0), an
// ICS952001 and the board's watchdog at ports 0x104A/0x104B, Pentium 4 on the 133 MHz bus; the
// letter at position 8 of the BIOS identification gives the board model KQX.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x1039,
     .deviceId = 0x0651,
     .revision = 0x01,
     .classCode = PciClass::kHostBridge,
     .registers = kHostBridgeRegisters,
     .registerCount = Count(kHostBridgeRegisters)},
    {.bus = 0,
     .device = 2,
     .function = 0,
     .vendorId = 0x1039,
     .deviceId = 0x0008,
     .revision = 0x25,
     .classCode = PciClass::kIsaBridge,
     .registers = kBridgeHeadRegisters,
     .registerCount = Count(kBridgeHeadRegisters)},
};

}  // namespace

extern const Preset kPresetKqxSis651 = {
    .name = "kqx-sis651",
    .description = "SiS 651 and SiS 963, Pentium 4",
    .biosId = "KQX0715B 651/963",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "ICS952001",
    .clockStrap = 4,  // FS 4: 133.33 MHz (533 MT/s bus)
    .stableCpuKHz = 143000,
    .superIo = "IT8712F",
    .watchdogPorts = true,
};

}  // namespace board
