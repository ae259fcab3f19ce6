/*
 * Backs each SMBus slave operation with a 256-byte array and always acknowledges. Block reads send
 * blockCount_ bytes; PowerOn resets that count to 32 and zeroes every register.
 */
#include "board/smbus/RamSlave.h"

namespace board {

RamSlave::RamSlave() { PowerOn(); }

void RamSlave::PowerOn() {
    for (uint32_t i = 0; i < 256; ++i) registers_[i] = 0;
    blockCount_ = kPowerOnBlockCount;
}

bool RamSlave::WriteByteData(uint8_t command, uint8_t value) {
    registers_[command] = value;
    return true;
}

bool RamSlave::ReadByteData(uint8_t command, uint8_t& value) {
    value = registers_[command];
    return true;
}

bool RamSlave::WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) {
    // Command 0xFE with count 3 writes registers 0xFE, 0xFF and 0x00.
    for (uint32_t i = 0; i < count; ++i) registers_[(command + i) & 0xFF] = data[i];
    return true;
}

bool RamSlave::ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) {
    for (uint32_t i = 0; i < blockCount_; ++i) data[i] = registers_[(command + i) & 0xFF];
    count = blockCount_;
    return true;
}

}  // namespace board
