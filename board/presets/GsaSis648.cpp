// SiS 648 with the SiS 963, no jumper-free voltage controller: the host bridge's word 0x68 holds
// the GPIO base (0x0800); bits 2:1 of byte 0x65 select the core regulator's output, bit 7 of byte
// 0x64 and bit 6 of byte 0x65 the DIMM regulator's (low and high bit). Board model GSA.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006},
    {0x76, 2, 0x0018},  // DDR333 from the 133 MHz FSB
    {0x68, 2, 0x0801},  // GPIO base, bit 0 reads as set
};

constexpr SisPci kPci = MakeSisPci(kSis648, kHub);

// A processor of 1.5 V: steps of +10, +5 and +3 % and none; the DIMM at 2.5 V to 2.8 V.
const GpioVoltageWiring kGpio = {
    .corePins = {{0x65, 1}, {0x65, 2}},
    .dimmPins = {{0x64, 7}, {0x65, 6}},
    .coreMv = {1650, 1575, 1545, 1500},
    .dimmMv = {2500, 2600, 2700, 2800},
    .coreStrap = 3,
    .dimmStrap = 0,
};

// Its users' section of qvpanel.ini: both controls on, the core in steps of +10, +5, +3 and
// +0 %, the DIMM from 2.5 V to 2.8 V; the monitor's sensors shown and named.
constexpr auto kSettings = Join(
    "[GSA]\n"
    "GPIOOverVolt=1\n"
    "GPIOOverVcore=1\n"
    "GPIOOverVdimm=1\n"
    "GPIOOverVcoreList=10,5,3,0\n"
    "GPIOOverVdimmList=2.5,2.6,2.7,2.8\n",
    kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetGsaSis648 = {
    .name = "gsa-sis648",
    .description = "SiS 648 and SiS 963, Pentium 4, voltages through GPIO pins",
    .biosId = "GSA0917 648/963 gpio",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "IT8722F",
    .gpioVoltage = &kGpio,
    .settings = kSettings.text,
};

}  // namespace board
