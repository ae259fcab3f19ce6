/*
 * Runs SMBus byte and block transfers on the VIA host controller through its registers at
 * SMBusBasePort. Each transfer first clears status and calls Unjam with a kill routine, then loads
 * address, command and data and polls for done. Block transfers pass every byte through the block
 * data register in one go: before the start for writes, and after done for reads. Each finished
 * transfer clears status and calls Drain.
 */
#include "hardware/VIAI2CIo.h"

#include <windows.h>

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
const uint32_t kPending = 0x3C;
const uint32_t kInUse = 0x40;
const uint32_t kByteDone = 0x80;
const uint32_t kClearAll = 0xFF;

// Control values.
const uint32_t kKill = 0x02;
const uint32_t kStartByteData = 0x48;
const uint32_t kStartBlock = 0x54;

}  // namespace

void VIAI2CIo::ClearStatus() {
    Put(kStatus, kClearAll);
    Delay(5);
}

// Each check reads status, waits 5 ms and writes 0x40, the in-use bit, to status. Only bits 0x3C
// count as pending, so busy and done alone do not make it false.
bool VIAI2CIo::IsIdle() {
    const uint32_t status = Get(kStatus);
    Delay(5);
    Put(kStatus, kInUse);
    return (status & kPending) == 0;
}

// Busy, byte done and done count only while no error condition is pending.
bool VIAI2CIo::IdleThen(uint32_t bit) {
    // The bit is tested on a second status read, taken after the in-use write and only when idle,
    // so a positive answer costs two reads and one write.
    return IsIdle() && (Get(kStatus) & bit);
}

bool VIAI2CIo::IsBusy() { return IdleThen(kBusy); }
bool VIAI2CIo::IsByteDone() { return IdleThen(kByteDone); }
bool VIAI2CIo::IsDone() { return IdleThen(kDone); }

// Writes the kill value to control, clears status and sleeps at least 1 ms. The block transfers
// use KillAndPause instead, which busy-waits 5 ms and leaves status alone.
void VIAI2CIo::KillAndClear() {
    Put(kControl, kKill);
    ClearStatus();
    Sleep(1);
}

void VIAI2CIo::KillAndPause() {
    Put(kControl, kKill);
    Delay(5);
}

bool VIAI2CIo::ReadByte(uint32_t& value, int32_t cmd) {
    ClearStatus();
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndClear)))
        return false;
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    Put(kStatus, kClearAll);
    Put(kData0, 0xFF);
    Put(kControl, kStartByteData);
    Delay(5);
    if (Get(kStatus) & kDeviceError) {
        ClearStatus();
        return false;
    }
    if (!Poll(&I2CIo::IsDone))
        return false;
    value = Get(kData0);
    ClearStatus();
    Drain();
    return true;
}

void VIAI2CIo::WriteByte(uint32_t value, int32_t cmd) {
    ClearStatus();
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndClear)))
        return;
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Put(kData0, value);
    Put(kData1, 0);
    Put(kStatus, kClearAll);
    Put(kControl, kStartByteData);
    Delay(5);
    if (!Poll(&I2CIo::IsDone))
        return;
    ClearStatus();
    Drain();
}

uint32_t VIAI2CIo::ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) {
    ClearStatus();
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndPause)))
        return 0;
    Get(kControl);   // sets the block buffer's pointer back to its first byte
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    Put(kStatus, kClearAll);
    Put(kData0, 0xFF);
    Put(kControl, kStartBlock);
    Delay(15);
    if (!Poll(&I2CIo::IsDone))
        return 0;
    // The whole block is already in the buffer once done is set. A count of 0 takes the length
    // from Data0, and each byte is then read in turn from the block data register.
    if (count == 0)
        count = Get(kData0);
    uint32_t stored = 0;
    for (uint32_t i = 0; i < count; ++i)
        stored += Store(buffer, cmd, i, Get(kBlockData));
    ClearStatus();
    Drain();
    return stored;
}

uint32_t VIAI2CIo::WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) {
    ClearStatus();
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndPause)))
        return 0;
    Get(kControl);   // sets the block buffer's pointer back to its first byte
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Put(kData0, count);
    Put(kData1, 0);
    // Byte i comes from values[cmd + i]. The return is count once done is seen, and 0 otherwise.
    for (uint32_t i = 0; i < count; ++i)
        Put(kBlockData, values[cmd + i]);
    Put(kStatus, kClearAll);
    Put(kControl, kStartBlock);
    Delay(5);
    if (!Poll(&I2CIo::IsDone))
        return 0;
    ClearStatus();
    Drain();
    return count;
}
