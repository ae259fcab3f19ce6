#pragma once
// The GPIO row of the VIA VT8235 and VT8237, which differ only in their device word and texts.
#include "hardware/voltage/GpioPinVoltIo.h"

constexpr GpioLeaf Vt823xGpioLeaf(const char* name, const char* description, uint16_t deviceId) {
    const uint8_t bridgeDevice = 17, bridgeFunction = 0;
    const uint8_t powerManagementBase = 0x88;
    const int32_t dimmPins = 0x4A, corePins = 0x4B;  // the pins' levels
    const int32_t dimmOutputs = 0x4E, coreOutputs = 0x4F;
    // Core: step 0 sets bit 5 and leaves bit 4 as read, steps 1 and 2 write 10, step 3 writes 00.
    const StepByte coreBits = {4, 3, 0, {0xFF, 0xCF, 0xCF, 0xCF}, {0x20, 0x20, 0x20, 0x00}};
    const StepByte dimmBits = {6, 3, 0, {0x3F, 0x3F, 0x3F, 0x3F}, {0x00, 0x40, 0x80, 0xC0}};
    const StepByte none = {};
    return {
        .Name = name,
        .Description = description,
        .Device = bridgeDevice,
        .Function = bridgeFunction,
        .VendorId = 0x1106,  // VIA
        .DeviceId = deviceId,
        .BaseDevice = bridgeDevice,
        .BaseFunction = bridgeFunction,
        .BaseRegister = powerManagementBase,
        .VcoreRegister = corePins,
        .VcoreRegister2 = GpioVoltIo::Unset,
        .VdimmRegister = dimmPins,
        .VdimmLowRegister = GpioVoltIo::Unset,
        .VdimmHighRegister = GpioVoltIo::Unset,
        .VcoreOutRegister = coreOutputs,
        .VdimmOutRegister = dimmOutputs,
        .Vcore = {coreBits, none},
        .Vdimm = {dimmBits, none},
        .WrittenVcoreStep = {0, 1, 2, 3},
        .AddsDefaultDrop = false,
        .SettleMs = 2000,
        .FirstBandFloor = 1.45,
        .FirstBandTarget = 1.65,
        .RaisedVdimm = 2.7,
    };
}
