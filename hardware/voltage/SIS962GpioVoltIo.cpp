/*
 * Describes the SiS 962/963 GPIO voltage pins as one GpioLeaf row for GpioPinVoltIo. The bridge is
 * matched at 0:2.0, but its GPIO base is read from the host bridge. The DIMM step is split across
 * bytes 0x64 and 0x65. Byte 0x65 also holds the core step.
 */
#include "hardware/voltage/SIS962GpioVoltIo.h"

namespace {

const uint8_t kLpcDevice = 2;
const uint8_t kLpcFunction = 0;
const uint8_t kHostDevice = 0;
const uint8_t kHostFunction = 0;
const uint16_t kSis = 0x1039;
const uint16_t kSis96x = 0x0008;
const uint8_t kGpioBaseRegister = 0x68;  // of the host bridge
const int32_t kLowPinByte = 0x64;
const int32_t kHighPinByte = 0x65;

// With byte 0x65 at 0x41, step 3 writes (0x41 AND 0xFF) OR 0x06 = 0x47, which reads (0x47 >> 1)
// AND 3 = 3. Step 1 writes 0x41 AND 0xF0 = 0x40. Bit 6, the DIMM high bit, survives both.
const StepByte kCoreBits = {1, 3, 0, {0xF0, 0xF0, 0xF0, 0xFF}, {0x00, 0x00, 0x00, 0x06}};
const StepByte kDimmLowBit = {7, 1, 0, {0x7F, 0x7F, 0x7F, 0x7F}, {0x00, 0x80, 0x00, 0x80}};
// DIMM step 2 clears bit 7 of 0x64 and sets bit 6 of 0x65; reading them gives 0 and 1 << 1, so
// step 2.
const StepByte kDimmHighBit = {6, 1, 1, {0xBF, 0xBF, 0xBF, 0xBF}, {0x00, 0x00, 0x40, 0x40}};
const StepByte kNone = {};

// A first band floor of 1.4 V lets lower defaults take the first raise band than on the other
// rows.
const GpioLeaf kLeaf = {
    .Name = "SiS 962/3",
    .Description = "SiS 962/3 GPIO Overvoltage Controller.",
    .Device = kLpcDevice,
    .Function = kLpcFunction,
    .VendorId = kSis,
    .DeviceId = kSis96x,
    .BaseDevice = kHostDevice,
    .BaseFunction = kHostFunction,
    .BaseRegister = kGpioBaseRegister,
    .VcoreRegister = kHighPinByte,
    .VcoreRegister2 = GpioVoltIo::Unset,
    .VdimmRegister = GpioVoltIo::Unset,
    .VdimmLowRegister = kLowPinByte,
    .VdimmHighRegister = kHighPinByte,
    .VcoreOutRegister = GpioVoltIo::Unset,
    .VdimmOutRegister = GpioVoltIo::Unset,
    .Vcore = {kCoreBits, kNone},
    .Vdimm = {kDimmLowBit, kDimmHighBit},
    .WrittenVcoreStep = {1, 1, 2, 3},
    .AddsDefaultDrop = false,
    .SettleMs = 2000,
    .FirstBandFloor = 1.4,
    .FirstBandTarget = 1.65,
    .RaisedVdimm = 2.7,
};

}  // namespace

SIS962GpioVoltIo::SIS962GpioVoltIo() : GpioPinVoltIo(kLeaf) {}
