/*
 * Supplies the register access, the time-bounded wait loop and the block-buffer bounds check that
 * the SMBus host drivers build their transactions on.
 */
#include "hardware/smbus/I2CIo.h"

#include <windows.h>

#include "hardware/access/IoSeam.h"

uint32_t I2CIo::Get(uint32_t offset) {
    uint32_t value = kFloatingBus;
    ReadPortByte(SMBusBasePort + offset, value);
    return value;
}

void I2CIo::Put(uint32_t offset, uint32_t value) { WritePortByte(SMBusBasePort + offset, value); }

bool I2CIo::WaitFor(Condition condition, bool want, Pause pause) {
    const uint32_t start = Seam().MilliClock();
    // The condition is tested before the clock, so one that already holds returns true at once.
    while ((this->*condition)() != want) {
        if (Seam().MilliClock() - start >= kWaitLimitMs) return false;
        (this->*pause)();
    }
    return true;
}

void I2CIo::SleepOne() { Sleep(kPollSleepMs); }

void I2CIo::ClearAndPause() {
    ClearStatus();
    Delay(kClearSettleMs);
}

bool I2CIo::Store(uint32_t* buffer, int32_t cmd, uint32_t index, uint32_t value) {
    // Summed in 64 bits so a negative cmd cannot wrap into range; cmd 30 with index 2 gives
    // element 32, which is rejected.
    const int64_t element = int64_t(cmd) + index;
    if (element < 0 || element >= int64_t(kBlockEntries)) return false;
    buffer[element] = value;
    return true;
}
