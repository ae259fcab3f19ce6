// SiS 650 with the SiS 962 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0), an
// ICS952005 and the board's watchdog at ports 0x104A/0x104B, Pentium 4 on the 133 MHz bus; board
// model JPX.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr SisPci kPci = MakeSisPci(kSis650, kHostBridgeRegisters);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[JPX]\n", kW83627hfMonitorLines.text);

}  // namespace

extern const Preset kPresetJpxSis650 = {
    .name = "jpx-sis650",
    .description = "SiS 650 and SiS 962, Pentium 4",
    .biosId = "JPX0412 sis650",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS952005",
    .clockStrap = 7,  // FS 7: 133.6 MHz (533 MT/s bus)
    .stableCpuKHz = 141000,
    .superIo = "W83627HF",
    .watchdogPorts = true,
    .settings = kSettings.text,
};

}  // namespace board
