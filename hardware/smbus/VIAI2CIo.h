#pragma once
// The SMBus host of VIA's VT8233A, VT8235 and VT8237 south bridges: the Intel register layout,
// with blocks moved through a 32-byte buffer behind the block data register, and a kill bit that
// stops a transaction the controller still runs.
// Board model: board::ViaSmbusController (board/smbus).
#include "hardware/smbus/IntelLayoutI2CIo.h"

class VIAI2CIo : public IntelLayoutI2CIo {
public:
    explicit VIAI2CIo(uint8_t slaveAddress) : IntelLayoutI2CIo(slaveAddress) {}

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
    static constexpr uint32_t kPending = kDeviceError | kBusCollision | kFailed | kAlert;
    // A status read claims the host (kInUse); holding it for a clear's budget before the release
    // lets a transaction the read raced with end first.
    static constexpr int32_t kInUseHoldMs = kClearSettleMs;
    // Every status test here waits kInUseHoldMs more, so one byte-data transaction's time at the
    // slowest clock is enough before the first.
    static constexpr int32_t kByteReadWaitMs = 5;
    // A full 32-byte block read is about 330 bit times: over within 15 ms down to about 22 kHz;
    // a slower one ends in the poll that follows.
    static constexpr int32_t kBlockReadWaitMs = 15;

    bool IdleThen(uint32_t bit);
    void KillAndClear();
    void KillAndPause();
    bool Unjam(Pause pause) { return WaitFor(&I2CIo::IsBusy, false, pause); }
    bool Drain() { return WaitFor(&I2CIo::IsBusy, false, &VIAI2CIo::NoPause); }
};
