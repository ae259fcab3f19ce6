// SiS 648 with the SiS 963 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0);
// the letter at position 8 of the BIOS identification gives the board model QSF.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006}, {0x76, 2, 0x0018},  // bits 5:2 = 6: DDR333, 5/4 of the 133 MHz FSB
};

constexpr SisPci kPci = MakeSisPci(kSis648, kHub);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[QSF]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetQsfSis648 = {
    .name = "qsf-sis648",
    .description = "SiS 648 and SiS 963, Pentium 4",
    .biosId = "QSF0531A 648/963",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .stableCpuKHz = 145000,
    .superIo = "IT8722F",
    .settings = kSettings.text,
};

}  // namespace board
