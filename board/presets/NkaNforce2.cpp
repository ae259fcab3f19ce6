// nVidia nForce2 400 (Crush 18 and MCP2, SMBus at 0:1.1, base word 0x54 = 0x5100), Athlon XP on
// the 166 MHz bus; board model NKA, on which the utility looks for no clock generator.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[NKA]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetNkaNforce2 = {
    .name = "nka-nforce2",
    .description = "nVidia nForce2 400, Athlon XP",
    .biosId = "NKA0620 nforce2-400",
    .pci = kNforce2Pci,
    .pciCount = Count(kNforce2Pci),
    .stableCpuKHz = 200000,
    .superIo = "IT8712F",
    .settings = kSettings.text,
};

}  // namespace board
