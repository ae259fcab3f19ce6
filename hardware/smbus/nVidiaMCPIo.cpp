#include "hardware/smbus/nVidiaMCPIo.h"

namespace {

// Registers, as offsets from SMBusBasePort.
const uint32_t kProtocol = 0;
const uint32_t kStatus = 1;
const uint32_t kAddress = 2;
const uint32_t kCommand = 3;
const uint32_t kData = 4;

// Protocol values: a protocol number, bit 0 set for a read.
const uint32_t kStop = 0x00;
const uint32_t kRead = 0x01;
const uint32_t kByteDataProtocol = 0x06;
const uint32_t kWriteByteData = kByteDataProtocol;
const uint32_t kReadByteData = kByteDataProtocol | kRead;

// Status: done in bit 7, a condition code in bits 4:0.
const uint32_t kDone = 0x80;
const uint32_t kConditionCode = 0x1F;
const uint32_t kAnyCondition = 0xFF & ~kDone;
const uint32_t kBusBusy = 0x1A;  // a condition code

// A missing acknowledge shows only once the slave's address byte has gone out, the done status
// once the whole read has; twice a byte-data transaction's time at the slowest clock lets the
// read end before the status is tested.
const int32_t kByteReadWaitMs = 10;

}  // namespace

void nVidiaMCPIo::ClearStatus() {
    Put(kProtocol, kStop);
    Delay(kClearSettleMs);
}

bool nVidiaMCPIo::IsIdle() { return (Get(kStatus) & kConditionCode) == 0; }
bool nVidiaMCPIo::IsBusy() { return Get(kStatus) == kBusBusy; }
bool nVidiaMCPIo::IsByteDone() { return Get(kStatus) == kDone; }
bool nVidiaMCPIo::IsDone() { return Get(kStatus) == kDone; }

bool nVidiaMCPIo::ReadByte(uint32_t& value, int32_t cmd) {
    if (!Settle()) return false;
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Delay(kStepSettleMs);
    Put(kProtocol, kReadByteData);
    Delay(kByteReadWaitMs);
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
    Delay(kStepSettleMs);
    Put(kData, value);
    Delay(kStepSettleMs);
    Put(kProtocol, kWriteByteData);
    Delay(kStepSettleMs);
    ClearStatus();
    Settle();
}

uint32_t nVidiaMCPIo::ReadBlock(uint32_t*, int32_t, uint32_t) { return 0; }
uint32_t nVidiaMCPIo::WriteBlock(const int32_t*, int32_t, uint32_t) { return 0; }
