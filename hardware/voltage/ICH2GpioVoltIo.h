#pragma once
// The GPIO voltage controller of the Intel ICH2 (LPC bridge 0:31.0): core and DIMM step on the
// same two pins, bits 3:2 of byte 0x0E.
#include "hardware/voltage/GpioPinVoltIo.h"

class ICH2GpioVoltIo : public GpioPinVoltIo {
public:
    ICH2GpioVoltIo();
};
