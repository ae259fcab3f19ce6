// Intel 845PE with the ICH4, no jumper-free voltage controller: in byte 0x38 of the GPIO block at
// 0x0480, GPIO pins 32 and 33 (bits 1:0) select the core regulator's output, pins 34 and 35 (bits
// 3:2) the DIMM regulator's. The monitor sees the core 50 mV below the regulator. Board model
// GIB. The hub is a later stepping (revision 3) than on the other 845PE boards.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

// The hub is a later stepping (revision 3) than on the other 845PE boards.
constexpr IntelChipset kChipset = {0x2560, 0x03, 0x24C0, 0x24C3, 0x02};

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0xE7, 1, 0x61},  // capability bytes of the 845PE
    {0xE8, 1, 0x21},
};

constexpr IntelPci kPci = MakeIntelPci(kChipset, kHub, kIchLpcGpioAt0480, kIchSmbus<0x0500>);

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

// Its users' section of qvpanel.ini: both controls on, the core in steps of +10, +5, +3 and
// +0 %, the DIMM from 2.5 V to 2.8 V; the monitor's sensors shown and named.
constexpr auto kSettings = Join(
    "[GIB]\n"
    "GPIOOverVolt=1\n"
    "GPIOOverVcore=1\n"
    "GPIOOverVdimm=1\n"
    "GPIOOverVcoreList=10,5,3,0\n"
    "GPIOOverVdimmList=2.5,2.6,2.7,2.8\n",
    kW83627hfMonitorLines.text);

}  // namespace

extern const Preset kPresetGib845pe = {
    .name = "gib-845pe",
    .description = "Intel 845PE and ICH4, Pentium 4, voltages through GPIO pins",
    .biosId = "GIB0722 i845pe gpio",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "W83627HF",
    .gpioVoltage = &kGpio,
    .settings = kSettings.text,
};

}  // namespace board
