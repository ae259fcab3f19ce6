#pragma once
// The SMBus host of Intel's ICH2, ICH4 and ICH5 south bridges. Blocks move one byte at a time
// through the block data register, each byte acknowledged by the byte-done status.
// Board model: board::IchSmbusController (board/smbus).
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
    // The status bits that hold a condition.
    static constexpr uint32_t kPending =
        kBusy | kDone | kDeviceError | kBusCollision | kFailed | kAlert;
    // A block whose next byte is its last.
    static constexpr uint32_t kStartLastBlock = kStartBlock | kLastByte;
    // The device-error bit is final once the slave's address byte has gone out, the done bit
    // once the whole read has; twice a byte-data transaction's time at the slowest clock lets
    // the read end before the first status test.
    static constexpr int32_t kByteReadWaitMs = 10;

    void SetLastByte();
};
