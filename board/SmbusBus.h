#pragma once
// The SMBus wires: slaves hang on it by their 8-bit write address, the host controller runs
// transactions over it. A transaction to an address nobody answers is not acknowledged.
#include <stdint.h>
#include "board/Device.h"

namespace board {

class SmbusBus {
public:
    static const uint32_t kCapacity = 16;

    SmbusBus();
    // Bit 0 (read/write) of the address is ignored. False when the address is taken or the bus full.
    bool Attach(uint8_t address, SmbusSlave* slave);
    SmbusSlave* Slave(uint8_t address) const;    // 0 when nobody answers there
    void DetachAll();

    bool WriteByteData(uint8_t address, uint8_t command, uint8_t value);
    bool ReadByteData(uint8_t address, uint8_t command, uint8_t& value);
    bool WriteBlock(uint8_t address, uint8_t command, const uint8_t* data, uint8_t count);
    // data must hold 255 bytes.
    bool ReadBlock(uint8_t address, uint8_t command, uint8_t* data, uint8_t& count);

private:
    struct Attachment {
        uint8_t address;
        SmbusSlave* slave;
    };
    Attachment slots_[kCapacity];
    uint32_t count_;
};

}  // namespace board
