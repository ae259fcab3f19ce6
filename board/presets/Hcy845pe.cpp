// Intel 845PE with the ICH4 (SMBus at 0:31.3, base 0x0540) and a Cypress CY28323; board model
// HCY.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0xE7, 1, 0x61},  // capability bytes of the 845PE
    {0xE8, 1, 0x21},
    {0xC6, 2, 0x1400},  // clock ratio: FSB 133 (bit 12), DDR333 (bits 11:10 = 01)
};

constexpr IntelPci kPci = MakeIntelPci(kIntel845pe, kHub, kBridgeHeadRegisters, kIchSmbus<0x0540>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[HCY]\n", kW83627hfMonitorLines.text);

}  // namespace

extern const Preset kPresetHcy845pe = {
    .name = "hcy-845pe",
    .description = "Intel 845PE and ICH4 with a CY28323, Pentium 4",
    .biosId = "HCY0304 rev1.0",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "CY28323",
    .clockStrap = 31,  // FS 31: 133.3 MHz (533 MT/s bus)
    .stableCpuKHz = 140000,
    .superIo = "W83627HF",
    .settings = kSettings.text,
};

}  // namespace board
