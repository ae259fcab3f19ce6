#pragma once
// The SMBus host of VIA's VT8237 (kind 303): the VT8233A's registers and transfers.
// Board model: board::ViaSmbusController (board/smbus).
#include "hardware/smbus/VIAI2CIo.h"

class VIA8237I2CIo : public VIAI2CIo {
public:
    explicit VIA8237I2CIo(uint8_t slaveAddress) : VIAI2CIo(slaveAddress) {}
};
