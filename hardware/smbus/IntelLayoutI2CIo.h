#pragma once
// The SMBus host register layout of Intel's ICH, which VIA's south bridges share at the same
// offsets: status, control, command, slave address, two data bytes and a block data register.
// Byte-data transfers are loaded and completed the same way on both; the status tests, the
// preparation and the end of each transfer, and the block transfers are the family's own.
// Board model: board::PiixSmbusController (board/smbus).
#include "hardware/smbus/I2CIo.h"

class IntelLayoutI2CIo : public I2CIo {
public:
    explicit IntelLayoutI2CIo(uint8_t slaveAddress) : I2CIo(slaveAddress) {}

    void ClearStatus() override;

protected:
    // Registers, as offsets from SMBusBasePort.
    static constexpr uint32_t kStatus = 0;
    static constexpr uint32_t kControl = 2;
    static constexpr uint32_t kCommand = 3;
    static constexpr uint32_t kAddress = 4;
    static constexpr uint32_t kData0 = 5;
    static constexpr uint32_t kData1 = 6;
    static constexpr uint32_t kBlockData = 7;
    // Status bits; writing 1 clears one.
    static constexpr uint32_t kBusy = 0x01;
    static constexpr uint32_t kDone = 0x02;
    static constexpr uint32_t kDeviceError = 0x04;  // the slave did not acknowledge
    static constexpr uint32_t kBusCollision = 0x08;
    static constexpr uint32_t kFailed = 0x10;
    static constexpr uint32_t kAlert = 0x20;
    static constexpr uint32_t kInUse = 0x40;
    static constexpr uint32_t kByteDone = 0x80;
    static constexpr uint32_t kClearAll = 0xFF;
    // Control bits; the protocol is a field in bits 4:2.
    static constexpr uint32_t kKill = 0x02;
    static constexpr uint32_t kByteDataProtocol = 0x08;
    static constexpr uint32_t kBlockProtocol = 0x14;
    static constexpr uint32_t kLastByte = 0x20;
    static constexpr uint32_t kStart = 0x40;
    static constexpr uint32_t kStartByteData = kStart | kByteDataProtocol;
    static constexpr uint32_t kStartBlock = kStart | kBlockProtocol;

    void StartByteRead(int32_t cmd);
    void StartByteWrite(uint32_t value, int32_t cmd);
    // After the fixed wait: false when the slave did not answer (the status is cleared) or the
    // transfer never completed; otherwise the byte is taken and the status cleared.
    bool CompleteByteRead(uint32_t& value, int32_t wait);
};
