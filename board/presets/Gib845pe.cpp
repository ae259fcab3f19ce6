// Intel 845PE with the ICH4, no jumper-free voltage controller: in byte 0x38 of the GPIO block at
// 0x0480, GPIO pins 32 and 33 (bits 1:0) select the core regulator's output, pins 34 and 35 (bits
// 3:2) the DIMM regulator's. The monitor sees the core 50 mV below the regulator. Board model
// GIB; its section of qvpanel.ini:
//   [GIB]
//   GPIOOverVolt=1
//   GPIOOverVcore=1
//   GPIOOverVdimm=1
//   GPIOOverVcoreList=10,5,3,0
//   GPIOOverVdimmList=2.5,2.6,2.7,2.8
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

namespace {

const PciRegister kHub[] = {{0x04, 2, 0x0006}};

const PciRegister kLpc[] = {
    {0x04, 2, 0x000F},
    {0x0E, 1, 0x80},
    {0x58, 4, 0x00000481},  // GPIO base, bit 0 the I/O-space indicator
};

const PciRegister kSmbus[] = {
    {0x04, 2, 0x0001},
    {0x20, 4, 0x00000501},
    {0x40, 1, 0x01},
};

const PciFunctionDescription kPci[] = {
    {.bus = 0,
     .device = 0,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x2560,
     .revision = 0x03,
     .classCode = PciClass::kHostBridge,
     .registers = kHub,
     .registerCount = Count(kHub)},
    {.bus = 0,
     .device = 31,
     .function = 0,
     .vendorId = 0x8086,
     .deviceId = 0x24C0,
     .revision = 0x02,
     .classCode = PciClass::kIsaBridge,
     .registers = kLpc,
     .registerCount = Count(kLpc)},
    {.bus = 0,
     .device = 31,
     .function = 3,
     .vendorId = 0x8086,
     .deviceId = 0x24C3,
     .revision = 0x02,
     .classCode = PciClass::kSmbus,
     .registers = kSmbus,
     .registerCount = Count(kSmbus)},
};

// A processor of 1.5 V: steps of +10, +5 and +3 % and none, as the monitor sees them; the DIMM
// at 2.5 V to 2.8 V.
const GpioVoltageWiring kGpio = {
    .corePins = {{0x38, 0}, {0x38, 1}},
    .dimmPins = {{0x38, 2}, {0x38, 3}},
    .coreMv = {1600, 1525, 1495, 1450},
    .dimmMv = {2500, 2600, 2700, 2800},
    .coreStrap = 3,
    .dimmStrap = 0,
};

}  // namespace

extern const Preset kPresetGib845pe = {
    .name = "gib-845pe",
    .description = "Intel 845PE and ICH4, Pentium 4, voltages through GPIO pins",
    .biosId = "GIB0722 i845pe gpio",
    .pci = kPci,
    .pciCount = Count(kPci),
    .superIo = "W83627HF",
    .gpioVoltage = &kGpio,
};

}  // namespace board
