// Intel 845PE with the ICH4 (SMBus at 0:31.3, base 0x0540); board model CJWV.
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
constexpr auto kSettings = Join("[CJWV]\n", kW83627hfMonitorLines.text);

}  // namespace

extern const Preset kPresetCjwv845pe = {
    .name = "cjwv-845pe",
    .description = "Intel 845PE and ICH4, Pentium 4",
    .biosId = "CJW0512    V 845PE",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS950218",
    .clockStrap = 31,  // FS 31: 133.3 MHz (533 MT/s bus)
    .stableCpuKHz = 145000,
    .superIo = "W83627HF",
    .voltageChip = "ATXP3",
    .processorMv = 1550,  // a Northwood asking 1.55 V
    .settings = kSettings.text,
};

}  // namespace board
