// The embedded default board: Intel 865PE with the ICH5 (SMBus at 0:31.3, base 0x0400).
// The BIOS identification gives the board model CJW9XE.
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

// The first core input follows the ATXP3 (1.5 V at power-on), the second reads 1.4 V; the 3.3 V
// rail reaches the monitor halved.
const MonitorInputs kMonitor = {
    .tempMilliC = {38000, 52000, 31000},
    .fanRpm = {3375, 2250, 1875},
    .fanDivisor = {1, 2, 3},
    .railMilliV = {1500, 1400, 3300, 5050, 12100, -11900, -5000, 3100, 5000},
    .v33Halved = true,
};

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[CJW9XE]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetCjw865pe = {
    .name = "cjw-865pe",
    .description = "Intel 865PE and ICH5, Pentium 4",
    .biosId = "CJW1108 kpt9XE V1.2",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS950218",
    .clockStrap = 30,  // FS 30: 200 MHz (800 MT/s bus)
    .stableCpuKHz = 215000,
    .superIo = "IT8712F",
    .monitorInputs = &kMonitor,
    .voltageChip = "ATXP3",
    .processorMv = 1500,  // a Northwood asking 1.5 V
    .settings = kSettings.text,
};

}  // namespace board
