#pragma once
// An SMBus host controller as one slave sees it: the object knows the slave's address and runs
// byte-data and block transactions with it through the controller at SMBusBasePort.
//
// Block buffers hold one slave byte per 32-bit element, indexed by the slave's register: a
// transfer of count bytes at command cmd moves elements cmd .. cmd + count - 1.
//
// The hosts take no lock; their owners hold the SMBus semaphore over every use (SMBusHold.h).
// Every wait for a controller state gives up after kWaitLimitMs of the millisecond clock, and the
// transaction then fails: a byte read answers false, a block operation the bytes it moved.
// Board model: board::SmbusHostController (board/smbus).
#include <stdint.h>

#include "hardware/access/IOInterface.h"

class I2CIo : public IOInterface {
public:
    // The block buffers of the owners: a read never stores past this many elements.
    static constexpr uint32_t kBlockEntries = 32;
    static constexpr uint32_t kWaitLimitMs = 1000;

    explicit I2CIo(uint8_t slaveAddress) : SlaveAddress(slaveAddress) {}

    // A clear lands while the controller may still be ending a transaction on the wire. A
    // byte-data transaction is about 40 bit times, under 4 ms at the SMBus's slowest clock
    // (10 kHz), so after 5 ms the next status read finds the controller at rest.
    static constexpr int32_t kClearSettleMs = 5;

    virtual void ClearStatus() = 0;  // clears the status, then waits kClearSettleMs
    virtual bool IsByteDone() = 0;
    virtual bool IsBusy() = 0;
    virtual bool IsIdle() = 0;
    virtual bool IsDone() = 0;
    // count 0: as many bytes as the slave reports (Intel and VIA hosts).
    virtual uint32_t ReadBlock(uint32_t* buffer, int32_t cmd, uint32_t count) = 0;
    virtual uint32_t WriteBlock(const int32_t* values, int32_t cmd, uint32_t count) = 0;
    // False when the slave did not answer; value is written only on success.
    virtual bool ReadByte(uint32_t& value, int32_t cmd) = 0;
    virtual void WriteByte(uint32_t value, int32_t cmd) = 0;
    virtual ~I2CIo() {}

    // The slave's 8-bit write address; a read puts SlaveAddress + 1 on the wire.
    const uint8_t SlaveAddress;

protected:
    // What a failed register read answers, as a floating bus does.
    static constexpr uint32_t kFloatingBus = 0xFF;
    // A register write that starts or steers a transfer reaches the wire before the next status
    // test: the same budget as a clear's, one byte-data transaction at the slowest clock.
    static constexpr int32_t kStepSettleMs = kClearSettleMs;
    // Polls give the processor up between two status reads for the shortest sleep there is: a
    // byte-data transaction at the usual 100 kHz takes under half of it.
    static constexpr uint32_t kPollSleepMs = 1;

    typedef bool (I2CIo::*Condition)();
    typedef void (I2CIo::*Pause)();

    // The controller's registers, addressed from SMBusBasePort anew at every access. A read that
    // fails answers kFloatingBus.
    uint32_t Get(uint32_t offset);
    void Put(uint32_t offset, uint32_t value);

    // Tests the condition until it holds (or, with want false, until it fails), running the pause
    // between two tests; false when the wait limit passed first.
    bool WaitFor(Condition condition, bool want, Pause pause);
    bool Poll(Condition condition) { return WaitFor(condition, true, &I2CIo::SleepOne); }
    bool Settle() { return WaitFor(&I2CIo::IsIdle, true, &I2CIo::ClearStatus); }
    bool SettleWithPause() { return WaitFor(&I2CIo::IsIdle, true, &I2CIo::ClearAndPause); }

    void SleepOne();
    void ClearAndPause();
    void NoPause() {}

    // Stores a byte of a block read into the caller's element cmd + index, if it is one of its
    // kBlockEntries; answers whether it was.
    static bool Store(uint32_t* buffer, int32_t cmd, uint32_t index, uint32_t value);
};
