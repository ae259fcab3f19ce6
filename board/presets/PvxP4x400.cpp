// VIA P4X400 with the VT8235 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500);
// board model PVX.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr ViaPci kPci = MakeViaPci(kViaP4x400, kViaHubFsb133Ddr333, kViaSouth<0x0500>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[PVX]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetPvxP4x400 = {
    .name = "pvx-p4x400",
    .description = "VIA P4X400 and VT8235, Pentium 4",
    .biosId = "PVX0610 vt8235 P4X400",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS950910",
    .clockStrap = 23,  // FS 23: 133.33 MHz (533 MT/s bus)
    .stableCpuKHz = 146000,
    .superIo = "IT8705F",
    .voltageChip = "ATXP3",
    .processorMv = 1525,  // a Northwood asking 1.525 V
    .settings = kSettings.text,
};

}  // namespace board
