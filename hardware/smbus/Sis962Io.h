#pragma once
// The SMBus host of SiS's 962 and 963 south bridges, at the fixed base 0x10C0: block transfers
// through a count register and one data register per byte. Only block transfers are made on it;
// its byte operations touch nothing (a byte read answers false).
// Board model: board::Sis96xSmbusController (board/smbus).
#include "hardware/smbus/I2CIo.h"

class Sis962Io : public I2CIo {
public:
    explicit Sis962Io(uint8_t slaveAddress) : I2CIo(slaveAddress) {}

    void ClearStatus() override;
    bool IsByteDone() override;
    bool IsBusy() override;
    bool IsIdle() override;
    bool IsDone() override;
    uint32_t ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) override;
    uint32_t WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) override;
    bool ReadByte(uint32_t& value, int32_t cmd) override;
    void WriteByte(uint32_t value, int32_t cmd) override;
};
