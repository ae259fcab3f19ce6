/*
 * Runs SMBus byte and block transfers on the Intel host controller through its registers at
 * SMBusBasePort. Byte transfers load address, command and data, start once and poll for the done
 * bit. Block transfers move one byte per byte-done status bit, set the last-byte control bit
 * before the final byte, and stop when done is set. Each finished transfer clears every status bit
 * and settles again.
 */
#include "hardware/IntelICHIo.h"

namespace {

// Registers, as offsets from SMBusBasePort.
const uint32_t kStatus = 0;
const uint32_t kControl = 2;
const uint32_t kCommand = 3;
const uint32_t kAddress = 4;
const uint32_t kData0 = 5;
const uint32_t kData1 = 6;
const uint32_t kBlockData = 7;

// Status bits.
const uint32_t kBusy = 0x01;
const uint32_t kDone = 0x02;
const uint32_t kDeviceError = 0x04;
const uint32_t kPending = 0x3F;
const uint32_t kByteDone = 0x80;
const uint32_t kClearAll = 0xFF;

// Control values.
const uint32_t kStartByteData = 0x48;
const uint32_t kStartBlock = 0x54;
const uint32_t kStartLastBlock = 0x74;
const uint32_t kLastByte = 0x20;

}  // namespace

void IntelICHIo::ClearStatus() {
    Put(kStatus, kClearAll);
    Delay(5);
}

bool IntelICHIo::IsByteDone() { return Get(kStatus) & kByteDone; }
bool IntelICHIo::IsBusy() { return Get(kStatus) & kBusy; }
// Not idle while any of the low six status bits is set, and that includes a done or an error left
// over from an earlier transfer.
bool IntelICHIo::IsIdle() { return (Get(kStatus) & kPending) == 0; }
bool IntelICHIo::IsDone() { return Get(kStatus) & kDone; }

bool IntelICHIo::ReadByte(uint32_t& value, int32_t cmd) {
    if (!Settle())
        return false;
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    Put(kStatus, kClearAll);
    Put(kData0, 0xFF);
    Put(kControl, kStartByteData);
    Delay(10);
    // A device error seen 10 ms after the start ends the read at once, with status cleared and
    // value left untouched.
    if (Get(kStatus) & kDeviceError) {
        ClearStatus();
        return false;
    }
    if (!Poll(&I2CIo::IsDone))
        return false;
    value = Get(kData0);
    ClearStatus();
    Settle();
    return true;
}

void IntelICHIo::WriteByte(uint32_t value, int32_t cmd) {
    if (!Settle())
        return;
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Put(kData0, value);
    Put(kData1, 0);
    Put(kStatus, kClearAll);
    Put(kControl, kStartByteData);
    if (!Poll(&I2CIo::IsDone))
        return;
    ClearStatus();
    Settle();
}

void IntelICHIo::SetLastByte() {
    Put(kControl, (Get(kControl) & ~kLastByte) | kLastByte);
    Delay(5);
}

uint32_t IntelICHIo::ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) {
    if (!SettleWithPause())
        return 0;
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    // 0x74 is 0x54 with the last-byte bit 0x20 set, so a one-byte block is marked last from the
    // start.
    Put(kControl, count == 1 ? kStartLastBlock : kStartBlock);
    Delay(5);
    if (count == 0)
        count = Get(kData0);
    uint32_t stored = 0;
    for (uint32_t i = 0;;) {
        // With count 3 the bit is set on the pass where i is 2, before that byte is polled. The
        // loop ends on the done bit, not on the count, and a failed poll returns the bytes stored
        // so far without settling.
        if (count > 1 && i + 1 == count)
            SetLastByte();
        if (!Poll(&I2CIo::IsByteDone))
            return stored;
        stored += Store(buffer, cmd, i, Get(kBlockData));
        ++i;
        const bool done = IsDone();
        ClearStatus();
        if (done)
            break;
    }
    Settle();
    return stored;
}

uint32_t IntelICHIo::WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) {
    if (!SettleWithPause())
        return 0;
    Put(kAddress, SlaveAddress);
    Put(kData0, count);
    Put(kCommand, cmd);
    Put(kData1, 0);
    Put(kBlockData, values[cmd]);
    Put(kControl, count == 1 ? kStartLastBlock : kStartBlock);
    Delay(5);
    // Counts the bytes handed to the controller, the first of them before the start. A failed poll
    // returns loaded - 1, the bytes already acknowledged. Byte i is read from values[cmd + i].
    uint32_t loaded = 1;
    for (;;) {
        // The controller holds each byte until byte-done; completion comes with the last one.
        if (!Poll(&I2CIo::IsByteDone))
            return loaded - 1;
        if (IsDone()) {
            ClearStatus();
            break;
        }
        Put(kBlockData, values[cmd + loaded]);
        ++loaded;
        if (count > 1 && loaded == count)
            SetLastByte();
        ClearStatus();
    }
    SettleWithPause();
    return loaded;
}
