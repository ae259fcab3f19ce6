#include "hardware/smbus/nVidiaMCPIo.h"

namespace {

// Registers, as offsets from SMBusBasePort.
const uint32_t kProtocol = 0;
const uint32_t kStatus = 1;
const uint32_t kAddress = 2;
const uint32_t kCommand = 3;
const uint32_t kData = 4;

// Protocol values.
const uint32_t kStop = 0x00;
const uint32_t kWriteByteData = 0x06;
const uint32_t kReadByteData = 0x07;

// Status values.
const uint32_t kDone = 0x80;
const uint32_t kConditionCode = 0x1F;
const uint32_t kAnyCondition = 0x7F;
const uint32_t kBusBusy = 0x1A;

}  // namespace

void nVidiaMCPIo::ClearStatus() {
    Put(kProtocol, kStop);
    Delay(5);
}

bool nVidiaMCPIo::IsIdle() { return (Get(kStatus) & kConditionCode) == 0; }
bool nVidiaMCPIo::IsBusy() { return Get(kStatus) == kBusBusy; }
bool nVidiaMCPIo::IsByteDone() { return Get(kStatus) == kDone; }
bool nVidiaMCPIo::IsDone() { return Get(kStatus) == kDone; }

bool nVidiaMCPIo::ReadByte(uint32_t& value, int32_t cmd) {
    if (!Settle()) return false;
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Delay(5);
    Put(kProtocol, kReadByteData);
    Delay(10);
    if (Get(kStatus) & kAnyCondition) {
        ClearStatus();
        return false;
    }
    if (!Poll(&I2CIo::IsDone)) return false;
    value = Get(kData);
    ClearStatus();
    Settle();
    return true;
}

// Returns without waiting for the controller to report the transfer done.
void nVidiaMCPIo::WriteByte(uint32_t value, int32_t cmd) {
    if (!Settle()) return;
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Delay(5);
    Put(kData, value);
    Delay(5);
    Put(kProtocol, kWriteByteData);
    Delay(5);
    ClearStatus();
    Settle();
}

uint32_t nVidiaMCPIo::ReadBlock(uint32_t*, int32_t, uint32_t) { return 0; }
uint32_t nVidiaMCPIo::WriteBlock(const int32_t*, int32_t, uint32_t) { return 0; }
