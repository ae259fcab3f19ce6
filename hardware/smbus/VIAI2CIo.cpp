/*
 * Drives VIA's SMBus host through the Intel layout. Every status test goes through IsIdle, which
 * reads the status, holds the host, releases kInUse and counts the tested bit only when no error
 * condition is pending. Each transfer clears the status and waits for busy to drop, using a kill
 * as the pause. It then runs, polls for done, clears again and waits for busy to drop once more.
 */
#include "hardware/smbus/VIAI2CIo.h"

#include <windows.h>

bool VIAI2CIo::IsIdle() {
    const uint32_t status = Get(kStatus);
    Delay(kInUseHoldMs);
    // Writing kInUse releases the claim that the status read made.
    Put(kStatus, kInUse);
    return (status & kPending) == 0;
}

// Busy, byte done and done count only while no condition is pending.
bool VIAI2CIo::IdleThen(uint32_t bit) { return IsIdle() && (Get(kStatus) & bit); }

bool VIAI2CIo::IsBusy() { return IdleThen(kBusy); }
bool VIAI2CIo::IsByteDone() { return IdleThen(kByteDone); }
bool VIAI2CIo::IsDone() { return IdleThen(kDone); }

void VIAI2CIo::KillAndClear() {
    Put(kControl, kKill);
    ClearStatus();
    Sleep(kPollSleepMs);
}

void VIAI2CIo::KillAndPause() {
    Put(kControl, kKill);
    Delay(kClearSettleMs);
}

bool VIAI2CIo::ReadByte(uint32_t& value, int32_t cmd) {
    ClearStatus();
    // Byte transfers pause with a kill, a status clear and a poll sleep; block transfers only kill
    // and wait a clear's budget.
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndClear))) return false;
    StartByteRead(cmd);
    if (!CompleteByteRead(value, kByteReadWaitMs)) return false;
    Drain();
    return true;
}

void VIAI2CIo::WriteByte(uint32_t value, int32_t cmd) {
    ClearStatus();
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndClear))) return;
    StartByteWrite(value, cmd);
    Delay(kStepSettleMs);
    if (!Poll(&I2CIo::IsDone)) return;
    ClearStatus();
    Drain();
}

uint32_t VIAI2CIo::ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) {
    ClearStatus();
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndPause))) return 0;
    Get(kControl);  // sets the block buffer's pointer back to its first byte
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    Put(kStatus, kClearAll);
    Put(kData0, kFloatingBus);
    Put(kControl, kStartBlock);
    Delay(kBlockReadWaitMs);
    if (!Poll(&I2CIo::IsDone)) return 0;
    // A count of 0 takes the length that the slave reported in kData0.
    if (count == 0) count = Get(kData0);
    uint32_t stored = 0;
    for (uint32_t i = 0; i < count; ++i) stored += Store(buffer, cmd, i, Get(kBlockData));
    ClearStatus();
    Drain();
    return stored;
}

uint32_t VIAI2CIo::WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) {
    ClearStatus();
    if (!Unjam(static_cast<Pause>(&VIAI2CIo::KillAndPause))) return 0;
    Get(kControl);  // sets the block buffer's pointer back to its first byte
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    // kData0 carries the block's length, while the bytes themselves go through kBlockData, one
    // write each, taken from values[cmd] onward.
    Put(kData0, count);
    Put(kData1, 0);
    for (uint32_t i = 0; i < count; ++i) Put(kBlockData, values[cmd + i]);
    Put(kStatus, kClearAll);
    Put(kControl, kStartBlock);
    Delay(kStepSettleMs);
    if (!Poll(&I2CIo::IsDone)) return 0;
    ClearStatus();
    Drain();
    return count;
}
