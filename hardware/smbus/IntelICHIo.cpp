/*
 * Drives the ICH SMBus host: each transaction waits until no status condition is pending, starts
 * the transfer, polls status bits, and clears status before settling again; blocks step one byte
 * per byte-done acknowledgment.
 */
#include "hardware/smbus/IntelICHIo.h"

bool IntelICHIo::IsByteDone() { return Get(kStatus) & kByteDone; }
bool IntelICHIo::IsBusy() { return Get(kStatus) & kBusy; }
// Error bits count as pending too, so Settle keeps clearing status until they are gone as well.
bool IntelICHIo::IsIdle() { return (Get(kStatus) & kPending) == 0; }
bool IntelICHIo::IsDone() { return Get(kStatus) & kDone; }

bool IntelICHIo::ReadByte(uint32_t& value, int32_t cmd) {
    if (!Settle()) return false;
    StartByteRead(cmd);
    if (!CompleteByteRead(value, kByteReadWaitMs)) return false;
    // The trailing settle's result is ignored, because the byte has already arrived.
    Settle();
    return true;
}

void IntelICHIo::WriteByte(uint32_t value, int32_t cmd) {
    if (!Settle()) return;
    StartByteWrite(value, cmd);
    if (!Poll(&I2CIo::IsDone)) return;
    ClearStatus();
    Settle();
}

void IntelICHIo::SetLastByte() {
    Put(kControl, (Get(kControl) & ~kLastByte) | kLastByte);
    Delay(kStepSettleMs);
}

uint32_t IntelICHIo::ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) {
    if (!SettleWithPause()) return 0;
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    Put(kControl, count == 1 ? kStartLastBlock : kStartBlock);
    Delay(kStepSettleMs);
    // With count 0, the length the slave reported in data 0 after the start becomes the count.
    if (count == 0) count = Get(kData0);
    uint32_t stored = 0;
    for (uint32_t i = 0;;) {
        // The last byte is flagged before it is polled for; a one-byte block was flagged at the
        // start.
        if (count > 1 && i + 1 == count) SetLastByte();
        if (!Poll(&I2CIo::IsByteDone)) return stored;
        // A byte that falls outside the buffer is still read and acknowledged, but not counted.
        stored += Store(buffer, cmd, i, Get(kBlockData));
        ++i;
        const bool done = IsDone();
        ClearStatus();
        if (done) break;
    }
    Settle();
    return stored;
}

uint32_t IntelICHIo::WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) {
    if (!SettleWithPause()) return 0;
    Put(kAddress, SlaveAddress);
    Put(kData0, count);
    Put(kCommand, cmd);
    Put(kData1, 0);
    Put(kBlockData, values[cmd]);
    Put(kControl, count == 1 ? kStartLastBlock : kStartBlock);
    Delay(kStepSettleMs);
    // The first byte was loaded before the start, so one byte already sits in the controller.
    uint32_t loaded = 1;
    for (;;) {
        // The controller holds each byte until byte-done; completion comes with the last one.
        if (!Poll(&I2CIo::IsByteDone)) return loaded - 1;
        if (IsDone()) {
            ClearStatus();
            break;
        }
        Put(kBlockData, values[cmd + loaded]);
        ++loaded;
        if (count > 1 && loaded == count) SetLastByte();
        ClearStatus();
    }
    SettleWithPause();
    return loaded;
}
