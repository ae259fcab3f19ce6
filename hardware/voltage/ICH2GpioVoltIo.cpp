/*
 * Describes the ICH2's GPIO voltage pins as one GpioLeaf row, which GpioPinVoltIo uses for every
 * read and write. Core and DIMM share one pin pair, so setting either step changes both.
 */
#include "hardware/voltage/ICH2GpioVoltIo.h"

namespace {

const uint8_t kLpcDevice = 31;
const uint8_t kLpcFunction = 0;
const uint16_t kIntel = 0x8086;
const uint16_t kIch2 = 0x2440;
const uint8_t kGpioBaseRegister = 0x58;
// Reading 0xA8 here gives step (0xA8 >> 2) AND 3 = 2, and writing step 1 makes it (0xA8 AND 0xF3)
// OR 0x04 = 0xA4.
const int32_t kPinByte = 0x0E;  // GPIO 23:16

// Bits 3:2, for either voltage.
const StepByte kStepBits = {2, 3, 0, {0xF3, 0xF3, 0xF3, 0xF3}, {0x00, 0x04, 0x08, 0x0C}};
// Fills the second slot of each voltage's byte pair, whose registers this row leaves Unset.
const StepByte kNone = {};

const GpioLeaf kLeaf = {
    .Name = "Intel ICH2",
    .Description = "Intel ICH2 GPIO Overvoltage Controller.",
    .Device = kLpcDevice,
    .Function = kLpcFunction,
    .VendorId = kIntel,
    .DeviceId = kIch2,
    .BaseDevice = kLpcDevice,
    .BaseFunction = kLpcFunction,
    .BaseRegister = kGpioBaseRegister,
    .VcoreRegister = kPinByte,
    .VcoreRegister2 = GpioVoltIo::Unset,
    .VdimmRegister = kPinByte,
    .VdimmLowRegister = GpioVoltIo::Unset,
    .VdimmHighRegister = GpioVoltIo::Unset,
    .VcoreOutRegister = GpioVoltIo::Unset,
    .VdimmOutRegister = GpioVoltIo::Unset,
    .Vcore = {kStepBits, kNone},
    .Vdimm = {kStepBits, kNone},
    .WrittenVcoreStep = {0, 1, 2, 3},
    .AddsDefaultDrop = true,
    .SettleMs = 2000,
    .FirstBandFloor = 1.45,
    .FirstBandTarget = 1.65,
    .RaisedVdimm = 2.7,
};

}  // namespace

ICH2GpioVoltIo::ICH2GpioVoltIo() : GpioPinVoltIo(kLeaf) {}
