// VIA KT400 with the VT8235 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500) and a
// Cypress W312-02, Athlon XP; board model ACY.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr ViaPci kPci = MakeViaPci(kViaKt400, kViaHubFsb133Ddr333, kViaSouth<0x0500>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[ACY]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetAcyKt400 = {
    .name = "acy-kt400",
    .description = "VIA KT400 and VT8235 with a W312-02, Athlon XP",
    .biosId = "ACY0707 vt8235 KT400",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "W312",
    .clockStrap = 31,  // FS 31: 133.3 MHz (266 MT/s bus)
    .stableCpuKHz = 140000,
    .superIo = "IT8712F",
    .settings = kSettings.text,
};

}  // namespace board
