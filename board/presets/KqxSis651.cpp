// SiS 651 with the SiS 963 (LPC bridge 1039:0008 at 0:2.0; SMBus at the fixed 0x10C0), an
// ICS952001 and the board's watchdog at ports 0x104A/0x104B, Pentium 4 on the 133 MHz bus; the
// letter at position 8 of the BIOS identification gives the board model KQX.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr SisPci kPci = MakeSisPci(kSis651, kHostBridgeRegisters);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[KQX]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetKqxSis651 = {
    .name = "kqx-sis651",
    .description = "SiS 651 and SiS 963, Pentium 4",
    .biosId = "KQX0715B 651/963",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS952001",
    .clockStrap = 4,  // FS 4: 133.33 MHz (533 MT/s bus)
    .stableCpuKHz = 143000,
    .superIo = "IT8712F",
    .watchdogPorts = true,
    .settings = kSettings.text,
};

}  // namespace board
