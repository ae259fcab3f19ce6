// Intel 845 with the ICH2, no jumper-free voltage controller: GPIO pins 18 and 19 (bits 3:2 of
// byte 0x0E of the GPIO block at 0x0480) select both the core and the DIMM regulator's output.
// The monitor sees the core 50 mV below the regulator (the sense line's drop). Board model GIA.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kHub[] = {
    {0x04, 2, 0x0006}, {0xC6, 2, 0x0800},  // FSB 100, DDR266
};

constexpr IntelPci kPci = MakeIntelPci(kIntel845, kHub, kIchLpcGpioAt0480, kIchSmbus<0x0500>);

// A processor of 1.5 V: steps of +10, +5 and +3 % and none, as the monitor sees them.
const GpioVoltageWiring kGpio = {
    .corePins = {{0x0E, 2}, {0x0E, 3}},
    .dimmPins = {{0x0E, 2}, {0x0E, 3}},
    .coreMv = {1600, 1525, 1495, 1450},
    .dimmMv = {2800, 2700, 2600, 2500},
    .coreStrap = 3,
    .dimmStrap = 3,
};

// Its users' section of qvpanel.ini: the core control on (the DIMM follows the same pins), in
// steps of +10, +5, +3 and +0 %; the monitor's sensors shown and named.
constexpr auto kSettings = Join(
    "[GIA]\n"
    "GPIOOverVolt=1\n"
    "GPIOOverVcore=1\n"
    "GPIOOverVcoreList=10,5,3,0\n",
    kW83627hfMonitorLines.text);

}  // namespace

extern const Preset kPresetGia845 = {
    .name = "gia-845",
    .description = "Intel 845 and ICH2, Pentium 4, voltages through GPIO pins",
    .biosId = "GIA0311 i845 gpio",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "W83627HF",
    .gpioVoltage = &kGpio,
    .settings = kSettings.text,
};

}  // namespace board
