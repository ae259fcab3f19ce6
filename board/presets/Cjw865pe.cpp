// The embedded default board: Intel 865PE with the ICH5 (SMBus at 0:31.3, base 0x0400).
// The BIOS identification gives the board model CJW9XE.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},  // command: memory space, bus master
    {0xE7, 1, 0x21},    // capability bytes of the 865PE
    {0xE8, 1, 0x00},
    {0xC6, 2, 0x0802},  // clock ratio: FSB 200 (bits 1:0 = 10), DDR400 (bits 11:10 = 10)
};

const PciRegister kLpc[] = {
    {0x04, 2, 0x000F}, {0x0E, 1, 0x80},  // multi-function device
};

const PciRegister kSmbus[] = {
    {0x04, 2, 0x0001},      // command: I/O space
    {0x20, 4, 0x00000401},  // SMBus base, bit 0 the I/O-space indicator
    {0x40, 1, 0x01},        // host configuration: host enabled
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x2570,
     .revision = 0x02,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 31,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x24D0,
     .revision = 0x02,
     .classCode = PciClass::kIsaBridge,
     .registers = kLpc,
     .registerCount = Count(kLpc)},
    {.bus = 0,
     .device = 31,
     .function = 3,
     .vendorId = 0x8086,
     .deviceId = 0x24D3,
     .revision = 0x02,
     .classCode = PciClass::kSmbus,
     .registers = kSmbus,
     .registerCount = Count(kSmbus)},
};

// A Prescott at 1.4 V; the 3.3 V rail reaches the monitor halved.
const MonitorInputs kMonitor = {
    .tempMilliC = {38000, 52000, 31000},
    .fanRpm = {3375, 2250, 1875},
    .fanDivisor = {1, 2, 3},
    .railMilliV = {1400, 1400, 3300, 5050, 12100, -11900, -5000, 3100, 5000},
    .v33Halved = true,
};

}  // namespace

extern const Preset kPresetCjw865pe = {
    .name = "cjw-865pe",
    .description = "Intel 865PE and ICH5, Pentium 4",
    .biosId = "CJW1108 kpt9XE V1.2",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "ICS950218",
    .clockStrap = 30,  // FS 30: 200 MHz (800 MT/s bus)
    .stableCpuKHz = 215000,
    .superIo = "IT8712F",
    .monitorInputs = &kMonitor,
    .voltageChip = "ATXP3",
    .processorMv = 1500,  // a Northwood asking 1.5 V
};

}  // namespace board
