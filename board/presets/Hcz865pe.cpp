// Intel 865PE with the ICH5 (SMBus at 0:31.3, base 0x0400) and a Cypress CY28405; board model
// HCZ.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},  // command: memory space, bus master
    {0xE7, 1, 0x21},    // capability bytes of the 865PE
    {0xE8, 1, 0x00},
    {0xC6, 2, 0x0802},  // clock ratio: FSB 200 (bits 1:0 = 10), DDR400 (bits 11:10 = 10)
};

constexpr IntelPci kPci = MakeIntelPci(kIntel865pe, kHub, kBridgeHeadRegisters, kIchSmbus<0x0400>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[HCZ]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetHcz865pe = {
    .name = "hcz-865pe",
    .description = "Intel 865PE and ICH5 with a CY28405, Pentium 4",
    .biosId = "HCZ1002 rev2.0",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "CY28405",
    .clockStrap = 30,  // FS 30: 200 MHz (800 MT/s bus)
    .stableCpuKHz = 212000,
    .superIo = "IT8712F",
    .settings = kSettings.text,
};

}  // namespace board
