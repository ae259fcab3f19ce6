#include "hardware/voltage/VT8237GpioVoltIo.h"

namespace {

const uint8_t kBridgeDevice = 17;
const uint8_t kBridgeFunction = 0;
const uint16_t kVia = 0x1106;
const uint16_t kVT8237 = 0x3227;
const uint8_t kPowerManagementBase = 0x88;
const int32_t kDimmPins = 0x4A;  // the pins' levels
const int32_t kCorePins = 0x4B;
const int32_t kDimmOutputs = 0x4E;
const int32_t kCoreOutputs = 0x4F;

// Core: step 0 sets bit 5 and leaves bit 4 as read, steps 1 and 2 write 10, step 3 writes 00.
const StepByte kCoreBits = {4, 3, 0, {0xFF, 0xCF, 0xCF, 0xCF}, {0x20, 0x20, 0x20, 0x00}};
const StepByte kDimmBits = {6, 3, 0, {0x3F, 0x3F, 0x3F, 0x3F}, {0x00, 0x40, 0x80, 0xC0}};
const StepByte kNone = {};

const GpioLeaf kLeaf = {
    .Name = "VIA VT8237",
    .Description = "VIA VT8237 GPIO Overvoltage Controller.",
    .Device = kBridgeDevice,
    .Function = kBridgeFunction,
    .VendorId = kVia,
    .DeviceId = kVT8237,
    .BaseDevice = kBridgeDevice,
    .BaseFunction = kBridgeFunction,
    .BaseRegister = kPowerManagementBase,
    .VcoreRegister = kCorePins,
    .VcoreRegister2 = GpioVoltIo::Unset,
    .VdimmRegister = kDimmPins,
    .VdimmLowRegister = GpioVoltIo::Unset,
    .VdimmHighRegister = GpioVoltIo::Unset,
    .VcoreOutRegister = kCoreOutputs,
    .VdimmOutRegister = kDimmOutputs,
    .Vcore = {kCoreBits, kNone},
    .Vdimm = {kDimmBits, kNone},
    .WrittenVcoreStep = {0, 1, 2, 3},
    .AddsDefaultDrop = false,
    .SettleMs = 2000,
    .FirstBandFloor = 1.45,
    .FirstBandTarget = 1.65,
    .RaisedVdimm = 2.7,
};

}  // namespace

VT8237GpioVoltIo::VT8237GpioVoltIo() : GpioPinVoltIo(kLeaf) {}
