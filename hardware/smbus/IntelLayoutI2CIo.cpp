/*
 * Sets up and finishes byte-data transfers on this register layout. Each Start call fills the
 * address, command and data registers before the control write that starts the transfer.
 * CompleteByteRead then waits, tests for a missing acknowledge, polls for done and takes the byte.
 */
#include "hardware/smbus/IntelLayoutI2CIo.h"

void IntelLayoutI2CIo::ClearStatus() {
    Put(kStatus, kClearAll);
    Delay(kClearSettleMs);
}

void IntelLayoutI2CIo::StartByteRead(int32_t cmd) {
    // Adding one sets the read bit of the address: slave 0x9C is addressed as 0x9D.
    Put(kAddress, SlaveAddress + 1);
    Put(kCommand, cmd);
    Put(kStatus, kClearAll);
    Put(kData0, kFloatingBus);
    Put(kControl, kStartByteData);
}

void IntelLayoutI2CIo::StartByteWrite(uint32_t value, int32_t cmd) {
    Put(kAddress, SlaveAddress);
    Put(kCommand, cmd);
    Put(kData0, value);
    Put(kData1, 0);
    Put(kStatus, kClearAll);
    Put(kControl, kStartByteData);
}

bool IntelLayoutI2CIo::CompleteByteRead(uint32_t& value, int32_t wait) {
    Delay(wait);
    if (Get(kStatus) & kDeviceError) {
        ClearStatus();
        return false;
    }
    if (!Poll(&I2CIo::IsDone)) return false;
    value = Get(kData0);
    ClearStatus();
    return true;
}
