#pragma once
// The GPIO voltage controller of the Intel ICH4 (LPC bridge 0:31.0): in byte 0x38, the core step
// in bits 1:0 and the DIMM step in bits 3:2.
#include "hardware/voltage/GpioPinVoltIo.h"

class ICH4GpioVoltIo : public GpioPinVoltIo {
public:
    ICH4GpioVoltIo();
};
