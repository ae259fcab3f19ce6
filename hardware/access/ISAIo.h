#pragma once
// A chip reached through an index/data port pair: the index port selects a register, the data
// port reads or writes it. The deriving chip class sets both ports.
#include <stdint.h>

#include "hardware/access/IOInterface.h"

class ISAIo : public IOInterface {
public:
    uint32_t IndexPort = 0;
    uint32_t DataPort = 0;

    bool ReadIndexedByte(uint32_t index, uint32_t& value);
    bool WriteIndexedByte(uint32_t index, uint32_t value);
};
