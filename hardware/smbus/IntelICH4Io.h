#pragma once
// The SMBus host of Intel's ICH4 (kind 102): the ICH2's registers and transfers.
// Board model: board::IchSmbusController (board/smbus).
#include "hardware/smbus/IntelICHIo.h"

class IntelICH4Io : public IntelICHIo {
public:
    explicit IntelICH4Io(uint8_t slaveAddress) : IntelICHIo(slaveAddress) {}
};
