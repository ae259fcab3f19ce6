// SiS 648 with the SiS 963 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0);
// the letter at position 8 of the BIOS identification gives the board model QSF.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006}, {0x76, 2, 0x0018},  // bits 5:2 = 6: DDR333, 5/4 of the 133 MHz FSB
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x1039,
     .deviceId = 0x0648,
     .revision = 0x02,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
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

extern const Preset kPresetQsfSis648 = {
    .name = "qsf-sis648",
    .description = "SiS 648 and SiS 963, Pentium 4",
    .biosId = "QSF0531A 648/963",
    .pci = kPci,
    .pciCount = Count(kPci),
    .stableCpuKHz = 145000,
    .superIo = "IT8722F",
};

}  // namespace board
