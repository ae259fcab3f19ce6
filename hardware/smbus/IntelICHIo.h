#pragma once
// The SMBus host of Intel's ICH2, ICH4 and ICH5 south bridges. Blocks move one byte at a time
// through the block data register, each byte acknowledged by the byte-done status.
#include "hardware/smbus/IntelLayoutI2CIo.h"

class IntelICHIo : public IntelLayoutI2CIo {
public:
    explicit IntelICHIo(uint8_t slaveAddress) : IntelLayoutI2CIo(slaveAddress) {}

    bool IsByteDone() override;
    bool IsBusy() override;
    bool IsIdle() override;
    bool IsDone() override;
    uint32_t ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) override;
    uint32_t WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) override;
    bool ReadByte(uint32_t& value, int32_t cmd) override;
    void WriteByte(uint32_t value, int32_t cmd) override;

private:
    void SetLastByte();
};
