// nVidia nForce2 (Crush 18 and MCP2, SMBus at 0:1.1, base word 0x54 = 0x5100), Athlon XP;
// board model KWR.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

// An Athlon XP at 1.65 V.
const MonitorInputs kMonitor = {
    .tempMilliC = {40000, 55000, 33000},
    .fanRpm = {5400, 2250, 1875},
    .fanDivisor = {1, 2, 3},
    .railMilliV = {1650, 1650, 3300, 5000, 12000, -12000, -5000, 2950, 5000},
    .v33Halved = false,
};

// Its users' section of qvpanel.ini: the monitor's sensors shown and named; the same as the
// section of kwr-sis740, whose model it shares.
constexpr auto kSettings = Join("[KWR]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetKwrNforce2 = {
    .name = "kwr-nforce2",
    .description = "nVidia nForce2 Ultra 400, Athlon XP",
    .biosId = "KWR0918 nf2-ultra",
    .pci = kNforce2Pci,
    .pciCount = Count(kNforce2Pci),
    .stableCpuKHz = 205000,
    .superIo = "IT8712F",
    .monitorInputs = &kMonitor,
    .settings = kSettings.text,
};

}  // namespace board
