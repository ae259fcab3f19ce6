#include "hardware/smbus/Sis962Io.h"

namespace {

// Registers, as offsets from SMBusBasePort.
const uint32_t kStatus = 0;
const uint32_t kControl = 3;
const uint32_t kAddress = 4;
const uint32_t kCommand = 5;
const uint32_t kCount = 7;
const uint32_t kFirstData = 8;

// Status bits; writing 1 clears one.
const uint32_t kDone = 0x08;
const uint32_t kByteDone = 0x10;
const uint32_t kClearAll = 0xFF;

// Control bits; the protocol is a field in bits 2:0.
const uint32_t kBlockProtocol = 0x05;
const uint32_t kStart = 0x10;
const uint32_t kStartBlock = kStart | kBlockProtocol;

// A block of up to 32 bytes moves in one transaction here, about 320 bit times: over within
// 10 ms at the usual 100 kHz with room to spare; a slower one ends in the poll that follows.
const int32_t kBlockWaitMs = 10;

// A block read first tells the slave how many bytes to send: its register 8 holds that count.
const int32_t kReadCountRegister = 8;

}  // namespace

void Sis962Io::ClearStatus() {
    Put(kStatus, kClearAll);
    Delay(kClearSettleMs);
}

bool Sis962Io::IsIdle() { return Get(kStatus) == 0; }
bool Sis962Io::IsBusy() { return Get(kStatus) != 0; }
bool Sis962Io::IsByteDone() { return Get(kStatus) & kByteDone; }
bool Sis962Io::IsDone() { return Get(kStatus) & kDone; }

uint32_t Sis962Io::WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) {
    if (!SettleWithPause()) return 0;
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Put(kCount, count);
    for (uint32_t i = 0; i < count; ++i) Put(kFirstData + i, values[cmd + i]);
    Put(kControl, kStartBlock);
    Delay(kBlockWaitMs);
    if (!Poll(&I2CIo::IsDone)) return 0;
    ClearStatus();
    return count;
}

uint32_t Sis962Io::ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) {
    int32_t request[kBlockEntries] = {};
    request[kReadCountRegister] = int32_t(count);
    if (WriteBlock(request, kReadCountRegister, 1) != 1) return 0;
    if (!SettleWithPause()) return 0;
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    Put(kControl, kStartBlock);
    Delay(kBlockWaitMs);
    if (!Poll(&I2CIo::IsDone)) return 0;
    uint32_t stored = 0;
    for (uint32_t i = 0; i < count; ++i) stored += Store(buffer, cmd, i, Get(kFirstData + i));
    ClearStatus();
    return stored;
}

bool Sis962Io::ReadByte(uint32_t&, int32_t) { return false; }
void Sis962Io::WriteByte(uint32_t, int32_t) {}
