/*
 * Reads or writes one register of an index/data port chip. When Support does not report an NT
 * system, it writes the index to IndexPort and moves the byte through DataPort itself. Otherwise
 * it sends both ports and the index in one IndexedByte request, and a failed Request returns
 * false.
 */
#include "hardware/access/ISAIo.h"

#include "hardware/access/DriverRequests.h"
#include "hardware/manager/MSupport.h"

// Through the driver the pair is one request; directly it is two port operations, and another
// thread's access may fall between them.
bool ISAIo::ReadIndexedByte(uint32_t index, uint32_t& value) {
    if (!Support.IsWinNT) {
        OutPortByte(static_cast<uint16_t>(IndexPort), static_cast<uint8_t>(index));
        value = InPortByte(static_cast<uint16_t>(DataPort));
        return true;
    }
    driver_request::IndexedByte request = {};
    request.IndexPort = IndexPort;
    request.DataPort = DataPort;
    request.Index = index;
    if (!Request(driver_request::ReadIndexedByte, &request, sizeof(request))) {
        return false;
    }
    // Only the low byte of the answer is the register's value.
    value = request.Answer & 0xFF;
    return true;
}

bool ISAIo::WriteIndexedByte(uint32_t index, uint32_t value) {
    if (!Support.IsWinNT) {
        OutPortByte(static_cast<uint16_t>(IndexPort), static_cast<uint8_t>(index));
        OutPortByte(static_cast<uint16_t>(DataPort), static_cast<uint8_t>(value));
        return true;
    }
    driver_request::IndexedByte request = {};
    request.IndexPort = IndexPort;
    request.DataPort = DataPort;
    request.Index = index;
    request.Value = value;
    return Request(driver_request::WriteIndexedByte, &request, sizeof(request));
}
