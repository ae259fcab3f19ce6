// Intel 865PE with the ICH5, no jumper-free voltage controller: the core regulator's select is
// GPIO pin 21 (bit 5 of byte 0x0E of the GPIO block at 0x0480) for bit 0 and pin 32 (bit 0 of
// byte 0x38) for bit 1, the DIMM regulator's pins 19 and 20 (bits 4:3 of byte 0x0E). Board
// model GIC.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0xE7, 1, 0x21},  // capability bytes of the 865PE
    {0xE8, 1, 0x00},
    {0xC6, 2, 0x0802},  // FSB 200, DDR400
};

constexpr IntelPci kPci = MakeIntelPci(kIntel865pe, kHub, kIchLpcGpioAt0480, kIchSmbus<0x0500>);

// A processor of 1.6 V: steps of +10, +5 and +3 % and none; the DIMM at 2.5 V to 2.8 V.
const GpioVoltageWiring kGpio = {
    .corePins = {{0x0E, 5}, {0x38, 0}},
    .dimmPins = {{0x0E, 3}, {0x0E, 4}},
    .coreMv = {1760, 1680, 1648, 1600},
    .dimmMv = {2500, 2600, 2700, 2800},
    .coreStrap = 3,
    .dimmStrap = 0,
};

// Its users' section of qvpanel.ini: both controls on, the core in steps of +10, +5, +3 and
// +0 %, the DIMM from 2.5 V to 2.8 V; the monitor's sensors shown and named.
constexpr auto kSettings = Join(
    "[GIC]\n"
    "GPIOOverVolt=1\n"
    "GPIOOverVcore=1\n"
    "GPIOOverVdimm=1\n"
    "GPIOOverVcoreList=10,5,3,0\n"
    "GPIOOverVdimmList=2.5,2.6,2.7,2.8\n",
    kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetGic865pe = {
    .name = "gic-865pe",
    .description = "Intel 865PE and ICH5, Pentium 4, voltages through GPIO pins",
    .biosId = "GIC1015 i865pe gpio",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "IT8712F",
    .gpioVoltage = &kGpio,
    .settings = kSettings.text,
};

}  // namespace board
