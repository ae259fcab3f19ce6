// VIA KT600 with the VT8237, no jumper-free voltage controller, wired as the VT8235 board
// gva-p4x400 but for an Athlon XP of 1.65 V: the core regulator adds 3 % with pin 5 high and pin
// 4 low, 5 % with pin 4 alone, nothing with both or neither. Board model GVB.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

const PciRegister kSouth[] = {
    {0x04, 2, 0x0087}, {0x0E, 1, 0x80},
    {0x88, 2, 0x0801},  // power-management I/O base, bit 0 reads as set
    {0xD0, 2, 0x0501},  // SMBus I/O base
    {0xD2, 1, 0x01},    // SMBus host enabled
};

constexpr ViaPci kPci = MakeViaPci(kViaKt600, kViaHubFsb133Ddr333, kSouth);

const GpioVoltageWiring kGpio = {
    .corePins = {{0x4B, 4}, {0x4B, 5}},
    .dimmPins = {{0x4A, 6}, {0x4A, 7}},
    .coreMv = {1650, 1733, 1700, 1650},
    .dimmMv = {2500, 2600, 2700, 2800},
    .coreStrap = 3,
    .dimmStrap = 0,
};

// Its users' section of qvpanel.ini: both controls on, the core in steps of +10, +5, +3 and
// +0 %, the DIMM from 2.5 V to 2.8 V; the monitor's sensors shown and named.
constexpr auto kSettings = Join(
    "[GVB]\n"
    "GPIOOverVolt=1\n"
    "GPIOOverVcore=1\n"
    "GPIOOverVdimm=1\n"
    "GPIOOverVcoreList=10,5,3,0\n"
    "GPIOOverVdimmList=2.5,2.6,2.7,2.8\n",
    kW83697hfMonitorLines.text);

}  // namespace

extern const Preset kPresetGvbKt600 = {
    .name = "gvb-kt600",
    .description = "VIA KT600 and VT8237, Athlon XP, voltages through GPIO pins",
    .biosId = "GVB0129 vt8237 gpio",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "W83697HF",
    .gpioVoltage = &kGpio,
    .settings = kSettings.text,
};

}  // namespace board
