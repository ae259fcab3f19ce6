#pragma once
// The SMBus host of VIA's VT8235 (kind 302): the VT8233A's registers and transfers.
// Board model: board::ViaSmbusController (board/smbus).
#include "hardware/smbus/VIAI2CIo.h"

class VIA8235I2CIo : public VIAI2CIo {
public:
    explicit VIA8235I2CIo(uint8_t slaveAddress) : VIAI2CIo(slaveAddress) {}
};
