// Intel 845 (SDR/DDR) with the ICH2 (SMBus at 0:31.3, base 0x5000); board model HZK.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006}, {0xC6, 2, 0x0800},  // clock ratio: FSB 100 (bit 12 clear), DDR266 (bit 11)
};

constexpr IntelPci kPci = MakeIntelPci(kIntel845, kHub, kBridgeHeadRegisters, kIchSmbus<0x5000>);

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[HZK]\n", kW83697hfMonitorLines.text);

}  // namespace

extern const Preset kPresetHzk845 = {
    .name = "hzk-845",
    .description = "Intel 845 and ICH2, Pentium 4",
    .biosId = "HZK0227 rev2.1",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS950218",
    .clockStrap = 29,  // FS 29: 100 MHz (400 MT/s bus)
    .stableCpuKHz = 112000,
    .superIo = "W83697HF",
    .voltageChip = "ATXP3",
    .processorMv = 1750,  // a Willamette asking 1.75 V
    .settings = kSettings.text,
};

}  // namespace board
