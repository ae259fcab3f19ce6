// VIA KT600 with the VT8237, no jumper-free voltage controller, wired as the VT8235 board
// gva-p4x400 but for an Athlon XP of 1.65 V: the core regulator adds 3 % with pin 5 high and pin
// 4 low, 5 % with pin 4 alone, nothing with both or neither. Board model GVB; its section of
// qvpanel.ini:
//   [GVB]
//   GPIOOverVolt=1
//   GPIOOverVcore=1
//   GPIOOverVdimm=1
//   GPIOOverVcoreList=10,5,3,0
//   GPIOOverVdimmList=2.5,2.6,2.7,2.8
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

}  // namespace

extern const Preset kPresetGvbKt600 = {
    .name = "gvb-kt600",
    .description = "VIA KT600 and VT8237, Athlon XP, voltages through GPIO pins",
    .biosId = "GVB0129 vt8237 gpio",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "W83697HF",
    .gpioVoltage = &kGpio,
};

}  // namespace board
