/*
 * Describes the ICH5's GPIO voltage pins as one GpioLeaf row for GpioPinVoltIo. The core step is
 * split across two bytes, one bit in each. The DIMM step takes two bits of byte 0x0E, beside the
 * core's low bit.
 */
#include "hardware/voltage/ICH5GpioVoltIo.h"

namespace {

const uint8_t kLpcDevice = 31;
const uint8_t kLpcFunction = 0;
const uint16_t kIntel = 0x8086;
const uint16_t kIch5 = 0x24D0;
const uint8_t kGpioBaseRegister = 0x58;
const int32_t kLowPinByte = 0x0E;   // GPIO 23:16
const int32_t kHighPinByte = 0x38;  // GPIO 39:32

// Step 3 writes bit 5 here and bit 0 of byte 0x38; reading both gives step bits 1 and 1 << 1, so
// step 3. The Keep masks 0xDF and 0xE7 leave the other voltage's bits in byte 0x0E untouched.
const StepByte kCoreLowBit = {5, 1, 0, {0xDF, 0xDF, 0xDF, 0xDF}, {0x00, 0x20, 0x00, 0x20}};
const StepByte kCoreHighBit = {0, 1, 1, {0xFE, 0xFE, 0xFE, 0xFE}, {0x00, 0x00, 0x01, 0x01}};
const StepByte kDimmBits = {3, 3, 0, {0xE7, 0xE7, 0xE7, 0xE7}, {0x00, 0x08, 0x10, 0x18}};
const StepByte kNone = {};

// Unlike the ICH2 and ICH4 rows, no 0.05 V is added to the measured nominal voltage, and the
// raised DIMM voltage is 2.6 V.
const GpioLeaf kLeaf = {
    .Name = "Intel ICH5",
    .Description = "Intel ICH5 GPIO Overvoltage Controller.",
    .Device = kLpcDevice,
    .Function = kLpcFunction,
    .VendorId = kIntel,
    .DeviceId = kIch5,
    .BaseDevice = kLpcDevice,
    .BaseFunction = kLpcFunction,
    .BaseRegister = kGpioBaseRegister,
    .VcoreRegister = kLowPinByte,
    .VcoreRegister2 = kHighPinByte,
    .VdimmRegister = kLowPinByte,
    .VdimmLowRegister = GpioVoltIo::Unset,
    .VdimmHighRegister = GpioVoltIo::Unset,
    .VcoreOutRegister = GpioVoltIo::Unset,
    .VdimmOutRegister = GpioVoltIo::Unset,
    .Vcore = {kCoreLowBit, kCoreHighBit},
    .Vdimm = {kDimmBits, kNone},
    .WrittenVcoreStep = {0, 2, 2, 3},
    .AddsDefaultDrop = false,
    .SettleMs = 3000,
    .FirstBandFloor = 1.45,
    .FirstBandTarget = 1.5,
    .RaisedVdimm = 2.6,
};

}  // namespace

ICH5GpioVoltIo::ICH5GpioVoltIo() : GpioPinVoltIo(kLeaf) {}
