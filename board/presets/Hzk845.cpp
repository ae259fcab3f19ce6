// Intel 845 (SDR/DDR) with the ICH2 (SMBus at 0:31.3, base 0x5000); board model HZK.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006}, {0xC6, 2, 0x0800},  // clock ratio: FSB 100 (bit 12 clear), DDR266 (bit 11)
};

const PciRegister kSmbus[] = {
    {0x04, 2, 0x0001},
    {0x20, 4, 0x00005001},
    {0x40, 1, 0x01},
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x1A30,
     .revision = 0x03,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 31,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x2440,
     .revision = 0x05,
     .classCode = PciClass::kIsaBridge,
     .registers = kBridgeHeadRegisters,
     .registerCount = Count(kBridgeHeadRegisters)},
    {.bus = 0,
     .device = 31,
     .function = 3,
     .vendorId = 0x8086,
     .deviceId = 0x2443,
     .revision = 0x05,
     .classCode = PciClass::kSmbus,
     .registers = kSmbus,
     .registerCount = Count(kSmbus)},
};

}  // namespace

extern const Preset kPresetHzk845 = {
    .name = "hzk-845",
    .description = "Intel 845 and ICH2, Pentium 4",
    .biosId = "HZK0227 rev2.1",
    .pci = kPci,
    .pciCount = Count(kPci),
    .clockChip = "ICS950218",
    .clockStrap = 29,  // FS 29: 100 MHz (400 MT/s bus)
    .stableCpuKHz = 112000,
    .superIo = "W83697HF",
    .voltageChip = "ATXP3",
    .processorMv = 1750,  // a Willamette asking 1.75 V
};

}  // namespace board
