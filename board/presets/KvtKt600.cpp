// VIA KT600 with the VT8237 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500), an ICS94228
// and the ATXP1 voltage controller, Athlon XP on the 133 MHz bus and stable up to 145 MHz; board
// model KVT.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr ViaPci kPci = MakeViaPci(kViaKt600, kViaHubFsb133Ddr333, kViaSouth<0x0500>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[KVT]\n", kW83697hfMonitorLines.text);

}  // namespace

extern const Preset kPresetKvtKt600 = {
    .name = "kvt-kt600",
    .description = "VIA KT600 and VT8237 with an ICS94228 and an ATXP1, Athlon XP",
    .biosId = "KVT0212 vt8237 KT600",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS94228",
    .clockStrap = 1,  // FS 1: 133.33 MHz (266 MT/s bus)
    .stableCpuKHz = 145000,
    .superIo = "W83697HF",
    .voltageChip = "ATXP1",
    .processorMv = 1650,  // a Barton asking 1.65 V
    .settings = kSettings.text,
};

}  // namespace board
