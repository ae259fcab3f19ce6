#pragma once
// The SMBus host of Intel's ICH5 (kind 103): the ICH2's registers and transfers.
// Board model: board::IchSmbusController (board/smbus).
#include "hardware/smbus/IntelICHIo.h"

class IntelICH5Io : public IntelICHIo {
public:
    explicit IntelICH5Io(uint8_t slaveAddress) : IntelICHIo(slaveAddress) {}
};
