// SiS 740 with the SiS 962 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0) and an
// ICS9428, Athlon XP on the 133 MHz bus; board model KWR.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr SisPci kPci = MakeSisPci(kSis740, kHostBridgeRegisters);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named; the same as the
// section of kwr-nforce2, whose model it shares.
constexpr auto kSettings = Join("[KWR]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetKwrSis740 = {
    .name = "kwr-sis740",
    .description = "SiS 740 and SiS 962, Athlon XP",
    .biosId = "KWR0305 sis740",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS9428",
    .clockStrap = 3,  // FS 3: 133.33 MHz (266 MT/s bus)
    .stableCpuKHz = 140000,
    .superIo = "IT8705F",
    .settings = kSettings.text,
};

}  // namespace board
