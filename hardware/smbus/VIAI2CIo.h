#pragma once
// The SMBus host of VIA's VT8233A, VT8235 and VT8237 south bridges: the Intel register layout,
// with blocks moved through a 32-byte buffer behind the block data register, and a kill bit that
// stops a transaction the controller still runs.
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
    bool IdleThen(uint32_t bit);
    void KillAndClear();
    void KillAndPause();
    bool Unjam(Pause pause) { return WaitFor(&I2CIo::IsBusy, false, pause); }
    bool Drain() { return WaitFor(&I2CIo::IsBusy, false, &VIAI2CIo::NoPause); }
};
