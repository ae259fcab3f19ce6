// SiS 740 with the SiS 962 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0) and an
// ICS9428, Athlon XP on the 133 MHz bus; board model KWR.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x1039,
     .deviceId = 0x0740,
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

extern const Preset kPresetKwrSis740 = {
    .name = "kwr-sis740",
    .description = "SiS 740 and SiS 962, Athlon XP",
    .biosId = "KWR0305 sis740",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "ICS9428",
    .clockStrap = 3,  // FS 3: 133.33 MHz (266 MT/s bus)
    .stableCpuKHz = 140000,
    .superIo = "IT8705F",
};

}  // namespace board
