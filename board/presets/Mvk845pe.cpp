// Intel 845PE with the ICH4 (SMBus at 0:31.3, base 0x0540) and a Cypress CY28349, the board
// whose model MVK4RZ takes that chip.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0xE7, 1, 0x61},  // capability bytes of the 845PE
    {0xE8, 1, 0x21},
    {0xC6, 2, 0x0800},  // clock ratio: FSB 100 (bit 12 clear), DDR266 (bit 11)
};

constexpr IntelPci kPci = MakeIntelPci(kIntel845pe, kHub, kBridgeHeadRegisters, kIchSmbus<0x0540>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[MVK4RZ]\n", kW83697hfMonitorLines.text);

}  // namespace

extern const Preset kPresetMvk845pe = {
    .name = "mvk-845pe",
    .description = "Intel 845PE and ICH4 with a CY28349, Pentium 4",
    .biosId = "MMVK0518 CY 4RZ",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "CY28349",
    .clockStrap = 29,  // FS 29: 100 MHz (400 MT/s bus)
    .stableCpuKHz = 108000,
    .superIo = "W83697HF",
    .settings = kSettings.text,
};

}  // namespace board
