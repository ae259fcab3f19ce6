// VIA P4X400 with the VT8235 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500) and a
// Cypress CY28341; board model PCZ.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr ViaPci kPci = MakeViaPci(kViaP4x400, kViaHubFsb133Ddr333, kViaSouth<0x0500>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[PCZ]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetPczP4x400 = {
    .name = "pcz-p4x400",
    .description = "VIA P4X400 and VT8235 with a CY28341, Pentium 4",
    .biosId = "PCZ0611 vt8235 P4X400",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "CY28341",
    .clockStrap = 15,  // FS 15: 133.3 MHz (533 MT/s bus)
    .stableCpuKHz = 146000,
    .superIo = "IT8705F",
    .settings = kSettings.text,
};

}  // namespace board
