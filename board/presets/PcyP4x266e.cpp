// VIA P4X266E with the VT8233A south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0400) and a
// Cypress CY28325; board model PCY.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr ViaPci kPci = MakeViaPci(kViaP4x266e, kViaHubFsb100Ddr266, kViaSouth<0x0400>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[PCY]\n", kW83697hfMonitorLines.text);

}  // namespace

extern const Preset kPresetPcyP4x266e = {
    .name = "pcy-p4x266e",
    .description = "VIA P4X266E and VT8233A with a CY28325, Pentium 4",
    .biosId = "PCY0520 vt8233a P4X266E",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "CY28325",
    .clockStrap = 29,  // FS 29: 100 MHz (400 MT/s bus)
    .stableCpuKHz = 110000,
    .superIo = "W83697HF",
    .settings = kSettings.text,
};

}  // namespace board
