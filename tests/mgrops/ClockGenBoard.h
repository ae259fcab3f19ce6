#pragma once
// What the clock-generator family and the manager's clock operations are tested on: the
// in-process board with an Intel 865PE hub at 0:0.0, one south bridge's SMBus host (or none) and,
// at the clock generator's address, a RAM chip that counts every transaction it saw while the
// SMBus semaphore was free. The manager's fields are set as the start-up would leave them.
//
// Block transfers reach the chip bytes from their command on; a byte-data command with bit 7 set
// names the byte in bits 6:0, as the Cypress chips take their byte commands.
#include <gtest/gtest.h>
#include <stdint.h>
#include <string>
#include <vector>

#include "board/Machine.h"
#include "board/smbus/RamSlave.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "support/InProcessBoard.h"

struct SouthBridge {
    int16_t kind;
    const char* name;
    uint8_t device, function;
    uint16_t vendorId, deviceId;
    uint8_t baseRegister;  // 0: the SiS fixed base
    uint16_t base;
};

extern const SouthBridge kSouthBridges[8];
const SouthBridge& Ich5();
const SouthBridge& NForce2();

class GuardedChip : public board::RamSlave {
public:
    uint32_t unguarded = 0;  // transactions made while the semaphore was free

    bool WriteByteData(uint8_t command, uint8_t value) override;
    bool ReadByteData(uint8_t command, uint8_t& value) override;
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override;
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override;

private:
    void Check();
};

class ClockGenBoard {
public:
    static const uint8_t kChip = 0xD2;

    explicit ClockGenBoard(const SouthBridge* bridge);  // nullptr: no SMBus host on the board
    ~ClockGenBoard();

    InProcessBoard& Board() { return board_; }
    board::Machine& Machine() { return board_.Machine(); }
    board::SmbusBus& Bus() { return board_.Machine().Smbus(); }
    GuardedChip& Chip() { return *chip_; }

    // The clock generator's transactions since the last clear, oldest first: "rb0B/2" (block
    // read at 0x0B moving 2 bytes), "wb0B/2:99,71" (block write), "r0A", "w0A:45" (byte data),
    // a trailing "!" when nobody acknowledged.
    std::string Traffic();
    void ClearTraffic() { Bus().ClearLog(); }
    // The semaphore is free: its count is back at 1.
    static bool SemaphoreFree();

private:
    InProcessBoard board_;
    std::vector<board::PciRegister> hubRegisters_;
    board::PciRegister base_;
    board::PciFunctionDescription functions_[2];
    board::Preset preset_;
    GuardedChip* chip_;
};

// A clock generator of the test's own on the family's helpers: dividers it is told, M and N in
// bytes 11 and 12 of the chip, the watchdog time-out in byte 9 (read-modify-write of a block) and
// the enable bit 6 of byte 10 (read-modify-write of a byte).
class TestClockGen : public I2cClockGenIo {
public:
    int cpuDivider = 2, agpDivider = 3, pciDivider = 6;
    int cpuDividerAsked = 0;
    double cpuClock = 100.0;
    std::vector<double> programmed;
    bool watchdogWritten = false;
    bool watchdogOn = false;  // as last written
    std::vector<bool> armedWhenProgrammed;

    I2CIo* HostObject() const { return Host; }
    using I2cClockGenIo::BoardIs;
    using I2cClockGenIo::HostKindIn;
    using I2cClockGenIo::HostRange;
    using I2cClockGenIo::HubIsAthlon;
    using I2cClockGenIo::HubPresent;
    using I2cClockGenIo::ModifyBytes;

    int GetCpuDivider() override {
        ++cpuDividerAsked;
        return cpuDivider;
    }
    int GetAgpDivider() override { return agpDivider; }
    int GetPciDivider() override { return pciDivider; }
    int GetM() override;
    int GetN() override;
    bool Detect() override { return Host && OnPlatform(false, HostRange::Intel); }
    void SetWatchdogTimer(unsigned seconds) override;
    void EnableWatchdog(bool on) override;
    double GetDefaultCpuClock() override { return 133.3; }
    void SetCpuClock(double mhz) override {
        programmed.push_back(mhz);
        armedWhenProgrammed.push_back(watchdogOn);
    }
    double GetCpuClock() override { return cpuClock; }
    double GetAgpClock(double cpuMhz) override { return AgpClockFromDividers(cpuMhz); }
    double GetPciClock(double cpuMhz) override { return PciClockFromDividers(cpuMhz); }
    double GetDefaultMemClock() override { return 0.0; }
    double GetHighestCpuClock() override { return 0.0; }
};
