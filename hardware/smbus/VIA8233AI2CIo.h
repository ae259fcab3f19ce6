#pragma once
// The SMBus host of VIA's VT8233A (kind 301): the reference of the VIA family.
// Board model: board::ViaSmbusController (board/smbus).
#include "hardware/smbus/VIAI2CIo.h"

class VIA8233AI2CIo : public VIAI2CIo {
public:
    explicit VIA8233AI2CIo(uint8_t slaveAddress) : VIAI2CIo(slaveAddress) {}
};
