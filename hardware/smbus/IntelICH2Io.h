#pragma once
// The SMBus host of Intel's ICH2 (kind 101): the reference of the ICH family.
// Board model: board::IchSmbusController (board/smbus).
#include "hardware/smbus/IntelICHIo.h"

class IntelICH2Io : public IntelICHIo {
public:
    explicit IntelICH2Io(uint8_t slaveAddress) : IntelICHIo(slaveAddress) {}
};
