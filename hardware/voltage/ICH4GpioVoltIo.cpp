/*
 * Describes the ICH4's GPIO voltage pins as one GpioLeaf row for GpioPinVoltIo. Both steps sit in
 * byte 0x38 under separate masks, so writing one keeps the other's bits as read.
 */
#include "hardware/voltage/ICH4GpioVoltIo.h"

namespace {

const uint8_t kLpcDevice = 31;
const uint8_t kLpcFunction = 0;
const uint16_t kIntel = 0x8086;
const uint16_t kIch4 = 0x24C0;
const uint8_t kGpioBaseRegister = 0x58;
const int32_t kPinByte = 0x38;  // GPIO 39:32

// With byte 0x38 at 0x0B the core reads step 3; writing step 1 gives (0x0B AND 0xFC) OR 0x01 =
// 0x09, which still reads DIMM step (0x09 >> 2) AND 3 = 2.
const StepByte kCoreBits = {0, 3, 0, {0xFC, 0xFC, 0xFC, 0xFC}, {0x00, 0x01, 0x02, 0x03}};
const StepByte kDimmBits = {2, 3, 0, {0xF3, 0xF3, 0xF3, 0xF3}, {0x00, 0x04, 0x08, 0x0C}};
const StepByte kNone = {};

// Apart from identity and pins, the settling wait, added drop and raise bands match the ICH2 row.
const GpioLeaf kLeaf = {
    .Name = "Intel ICH4",
    .Description = "Intel ICH4 GPIO Overvoltage Controller.",
    .Device = kLpcDevice,
    .Function = kLpcFunction,
    .VendorId = kIntel,
    .DeviceId = kIch4,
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
    .Vcore = {kCoreBits, kNone},
    .Vdimm = {kDimmBits, kNone},
    .WrittenVcoreStep = {0, 1, 2, 3},
    .AddsDefaultDrop = true,
    .SettleMs = 2000,
    .FirstBandFloor = 1.45,
    .FirstBandTarget = 1.65,
    .RaisedVdimm = 2.7,
};

}  // namespace

ICH4GpioVoltIo::ICH4GpioVoltIo() : GpioPinVoltIo(kLeaf) {}
