#pragma once
// The GPIO voltage controller of the Intel ICH5 (LPC bridge 0:31.0): the core step's bit 0 in
// bit 5 of byte 0x0E and its bit 1 in bit 0 of byte 0x38, the DIMM step in bits 4:3 of byte
// 0x0E; core step 1 is never written (2 in its place), and the regulator takes 3 s to settle.
#include "hardware/voltage/GpioPinVoltIo.h"

class ICH5GpioVoltIo : public GpioPinVoltIo {
public:
    ICH5GpioVoltIo();
};
