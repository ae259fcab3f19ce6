// VIA P4X400 with the VT8235, no jumper-free voltage controller: in the power-management block
// at 0x0800, the pins of input byte 0x4B bits 5:4 (driven by output byte 0x4F) select the core
// regulator's output, those of input byte 0x4A bits 7:6 (output byte 0x4E) the DIMM regulator's.
// The core regulator adds 10 % with pin 5 high and pin 4 low, 5 % with pin 4 alone, nothing
// with both or neither. Board model GVA.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kSouth[] = {
    {0x04, 2, 0x0087}, {0x0E, 1, 0x80},
    {0x88, 2, 0x0801},  // power-management I/O base, bit 0 reads as set
    {0xD0, 2, 0x0501},  // SMBus I/O base
    {0xD2, 1, 0x01},    // SMBus host enabled
};

constexpr ViaPci kPci = MakeViaPci(kViaP4x400, kViaHubFsb133Ddr333, kSouth);

// A processor of 1.5 V.
const GpioVoltageWiring kGpio = {
    .corePins = {{0x4B, 4}, {0x4B, 5}},
    .dimmPins = {{0x4A, 6}, {0x4A, 7}},
    .coreMv = {1500, 1575, 1650, 1500},
    .dimmMv = {2500, 2600, 2700, 2800},
    .coreStrap = 3,
    .dimmStrap = 0,
};

// Its users' section of qvpanel.ini: both controls on, the core in steps of +10, +5, +3 and
// +0 %, the DIMM from 2.5 V to 2.8 V; the monitor's sensors shown and named.
constexpr auto kSettings = Join(
    "[GVA]\n"
    "GPIOOverVolt=1\n"
    "GPIOOverVcore=1\n"
    "GPIOOverVdimm=1\n"
    "GPIOOverVcoreList=10,5,3,0\n"
    "GPIOOverVdimmList=2.5,2.6,2.7,2.8\n",
    kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetGvaP4x400 = {
    .name = "gva-p4x400",
    .description = "VIA P4X400 and VT8235, Pentium 4, voltages through GPIO pins",
    .biosId = "GVA0408 vt8235 gpio",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "IT8705F",
    .gpioVoltage = &kGpio,
    .settings = kSettings.text,
};

}  // namespace board
