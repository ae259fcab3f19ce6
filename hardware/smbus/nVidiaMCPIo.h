#pragma once
// The SMBus host of nVidia's nForce2 MCP: a protocol register whose write starts a transaction,
// and a status register that answers done with a condition code. Only byte-data transfers are
// made on it; its block operations move nothing.
//
// The slave address goes into the address register at offset 2 as the 8-bit write address; the
// direction comes from the protocol.
// Board model: board::NForce2SmbusController (board/smbus).
#include "hardware/smbus/I2CIo.h"

class nVidiaMCPIo : public I2CIo {
public:
    explicit nVidiaMCPIo(uint8_t slaveAddress) : I2CIo(slaveAddress) {}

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
