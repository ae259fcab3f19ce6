#pragma once
// The GPIO voltage controller of the VIA VT8237 (0:17.0, GPIO in its power-management block):
// each step read at one byte (core 0x4B bits 5:4, DIMM 0x4A bits 7:6) and written to another
// (0x4F, 0x4E), so the core step does not read back as written.
#include "hardware/voltage/GpioPinVoltIo.h"

class VT8237GpioVoltIo : public GpioPinVoltIo {
public:
    VT8237GpioVoltIo();
};
