// Intel 875P with the ICH5 (SMBus at 0:31.3, base 0xEF00); board model HZR.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0xC6, 2, 0x0401},  // clock ratio: FSB 133 (bits 1:0 = 01), DDR333 (bits 11:10 = 01)
};

constexpr IntelPci kPci = MakeIntelPci(kIntel875p, kHub, kBridgeHeadRegisters, kIchSmbus<0xEF00>);

// The first core input follows the ATXP3 (1.4 V at power-on), the second reads 1.525 V; the
// 3.3 V rail reaches the monitor halved.
const MonitorInputs kMonitor = {
    .tempMilliC = {35000, 48000, 29000},
    .fanRpm = {4500, 2700, 1875},
    .fanDivisor = {1, 1, 3},
    .railMilliV = {1400, 1525, 3300, 4950, 11900, -12100, -5100, 3050, 4950},
    .v33Halved = true,
};

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[HZR]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetHzr875p = {
    .name = "hzr-875p",
    .description = "Intel 875P and ICH5R, Pentium 4",
    .biosId = "HZR0904 b875p",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .clockChip = "ICS950218",
    .clockStrap = 31,  // FS 31: 133.3 MHz (533 MT/s bus)
    .stableCpuKHz = 139500,
    .superIo = "IT8712F",
    .monitorInputs = &kMonitor,
    .voltageChip = "ATXP3",
    .processorMv = 1400,  // a Prescott asking 1.4 V, below the raise bands
    .settings = kSettings.text,
};

}  // namespace board
