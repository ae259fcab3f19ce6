// VIA KT400 with the VT8235 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500) and an
// ICS94228, Athlon XP on the 133 MHz bus; board model K7V.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr ViaPci kPci = MakeViaPci(kViaKt400, kViaHubFsb133Ddr333, kViaSouth<0x0500>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[K7V]\n", kW83697hfMonitorLines.text);

}  // namespace

extern const Preset kPresetK7vKt400 = {
    .name = "k7v-kt400",
    .description = "VIA KT400 and VT8235, Athlon XP",
    .biosId = "K7V0725 vt8235 KT400",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS94228",
    .clockStrap = 1,  // FS 1: 133.33 MHz (266 MT/s bus)
    .stableCpuKHz = 142000,
    .superIo = "W83697HF",
    .settings = kSettings.text,
};

}  // namespace board
