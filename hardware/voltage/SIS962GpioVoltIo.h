#pragma once
// The GPIO voltage controller of the SiS 962 and 963 (LPC bridge 0:2.0, GPIO base kept by the
// host bridge 0:0.0): the core step in bits 2:1 of byte 0x65, whose write clears bits 3:0 for
// steps 0 to 2 and sets bits 2:1 for step 3; the DIMM step's low bit in bit 7 of byte 0x64, its
// high bit in bit 6 of byte 0x65. Core step 0 is written as 1.
#include "hardware/voltage/GpioPinVoltIo.h"

class SIS962GpioVoltIo : public GpioPinVoltIo {
public:
    SIS962GpioVoltIo();
};
