#pragma once
// A plain 256-register RAM chip on the SMBus, for tests: every byte-data access reaches the
// register named by the command; a block write fills registers from the command on; a block read
// sends the configured byte count (power-on: 32) of registers from the command on. Registers
// power on as zero. Addresses wrap at 256.
#include "board/Device.h"

namespace board {

class RamSlave : public SmbusSlave {
public:
    RamSlave();
    bool WriteByteData(uint8_t command, uint8_t value) override;
    bool ReadByteData(uint8_t command, uint8_t& value) override;
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override;
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override;
    void PowerOn() override;

    uint8_t Register(uint8_t index) const { return registers_[index]; }
    void SetRegister(uint8_t index, uint8_t value) { registers_[index] = value; }
    void SetBlockCount(uint8_t count) { blockCount_ = count; }

private:
    static const uint8_t kPowerOnBlockCount = 32;
    uint8_t registers_[256];
    uint8_t blockCount_;
};

}  // namespace board
