/*
 * Builds the board the clock-generator tests run on, and the test clock generator. The constructor
 * loads a PCI preset: the 865PE hub at 0:0.0, plus the chosen south bridge's SMBus function when
 * there is one. It then puts a GuardedChip at address 0xD2 and sets the manager's global fields,
 * and the destructor resets those fields. GuardedChip counts each transfer made while the SMBus
 * semaphore could still be taken. Traffic turns the bus log for 0xD2 into text. TestClockGen runs
 * its dividers and watchdog through the family's read-modify-write helpers.
 */
#include "ClockGenBoard.h"

#include <stdio.h>

#include "hardware/hub/Intel865SDPEMchIo.h"
#include "hardware/manager/MSupport.h"

// The test program's own manager, idle: each fixture sets the fields it needs.
MSupport Support(MSupport::Idle);

// Rows in order: kind, name, device, function, vendor, device id, base register, base. Ich5 and
// NForce2 pick rows by index, so reordering the table changes what they return.
const SouthBridge kSouthBridges[8] = {
    {101, "ICH2", 31, 3, 0x8086, 0x2443, 0x20, 0x0400},
    {102, "ICH4", 31, 3, 0x8086, 0x24C3, 0x20, 0x0400},
    {103, "ICH5", 31, 3, 0x8086, 0x24D3, 0x20, 0x0400},
    {301, "VT8233A", 17, 0, 0x1106, 0x3147, 0xD0, 0x0500},
    {302, "VT8235", 17, 0, 0x1106, 0x3177, 0xD0, 0x0500},
    {303, "VT8237", 17, 0, 0x1106, 0x3227, 0xD0, 0x0500},
    {901, "nForce2", 1, 1, 0x10DE, 0x0064, 0x54, 0x5000},
    {501, "SiS962", 2, 0, 0x1039, 0x0008, 0, 0x10C0},
};

const SouthBridge& Ich5() { return kSouthBridges[2]; }
const SouthBridge& NForce2() { return kSouthBridges[6]; }

// Tries to take the semaphore without waiting. If that succeeds, no caller held it during this
// transfer, so the transfer is counted and the count is handed back, leaving the semaphore as it
// was.
void GuardedChip::Check() {
    if (WaitForSingleObject(Support.SMBusSemaphore, 0) == WAIT_OBJECT_0) {
        ++unguarded;
        ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
    }
}

namespace {
const uint8_t kByteCommand = 0x80;
// Bit 7 marks a byte command: 0x8A reaches byte 0x0A, and a plain 0x0A reaches byte 0x0A too.
uint8_t ByteAddressed(uint8_t command) {
    return (command & kByteCommand) ? static_cast<uint8_t>(command & 0x7F) : command;
}
}  // namespace

bool GuardedChip::WriteByteData(uint8_t command, uint8_t value) {
    Check();
    return RamSlave::WriteByteData(ByteAddressed(command), value);
}

bool GuardedChip::ReadByteData(uint8_t command, uint8_t& value) {
    Check();
    return RamSlave::ReadByteData(ByteAddressed(command), value);
}

// Block transfers keep the command as the starting byte. Only byte-data commands strip bit 7.
bool GuardedChip::WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) {
    Check();
    return RamSlave::WriteBlock(command, data, count);
}

bool GuardedChip::ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) {
    Check();
    return RamSlave::ReadBlock(command, data, count);
}

ClockGenBoard::ClockGenBoard(const SouthBridge* bridge) {
    // An Intel 865PE: the platform of the Intel-board clock generators.
    hubRegisters_ = {{0xE7, 1, 0x21}, {0xE8, 1, 0x00}};
    functions_[0] = {0,
                     0,
                     0,
                     0x8086,
                     0x2570,
                     0x02,
                     0x060000,
                     hubRegisters_.data(),
                     uint32_t(hubRegisters_.size())};
    preset_ = {};
    preset_.name = bridge ? bridge->name : "no-smbus";
    preset_.description = "clock generator test board";
    preset_.biosId = "";
    preset_.pci = functions_;
    preset_.pciCount = 1;
    if (bridge) {
        // The configuration word holds the base with bit 0 set, the I/O-space indicator.
        base_ = {bridge->baseRegister, 2, uint32_t(bridge->base | 1)};
        // Class 0x0C0500 is the PCI SMBus controller class. The SiS row (baseRegister 0) gets no
        // base register at all.
        functions_[1] = {0,
                         bridge->device,
                         bridge->function,
                         bridge->vendorId,
                         bridge->deviceId,
                         0,
                         0x0C0500,
                         bridge->baseRegister ? &base_ : nullptr,
                         bridge->baseRegister ? 1u : 0u};
        preset_.pciCount = 2;
    }
    // The preset points into hubRegisters_, base_ and functions_, so all three are filled before
    // this load.
    Machine().Load(preset_);
    // Frees the clock generator's address before the guarded chip is attached there. A failed
    // adopt or attach fails the test.
    Bus().Detach(kChip);
    chip_ = Machine().Adopt(new GuardedChip);
    EXPECT_TRUE(chip_ && Bus().Attach(kChip, chip_));

    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
    // Initial count 1 and maximum 1: the semaphore starts free, and SemaphoreFree depends on it
    // never going above 1.
    Support.SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
    Support.Mch = new Intel865SDPEMchIo;
    Support.BoardModel = "";
    SMBusHostKind = 0;
    SMBusBasePort = 0;
    // Drops the transactions logged while the preset was loaded and the chip attached, so tests
    // see only their own.
    ClearTraffic();
}

// Undoes the constructor's global settings, so the next fixture starts from the idle manager.
ClockGenBoard::~ClockGenBoard() {
    delete Support.Mch;
    Support.Mch = nullptr;
    CloseHandle(Support.SMBusSemaphore);
    Support.SMBusSemaphore = 0;
    Support.IsWinNT = false;
    Support.DriverHandle = 0;
    Support.BoardModel = "";
    SMBusHostKind = 0;
    SMBusBasePort = 0;
}

// Formats each logged transaction to 0xD2. For example, an acknowledged block write at 0x09 of one
// byte 0x89 becomes "wb09/1:89". Data bytes appear only for acknowledged writes, capped at the
// log's kMaxBytes.
std::string ClockGenBoard::Traffic() {
    std::string traffic;
    for (uint32_t i = 0; i < Bus().LogCount(); ++i) {
        const board::SmbusTransaction& t = Bus().LogEntry(i);
        if (t.address != kChip) continue;
        bool block = t.protocol == board::SmbusBlock;
        char entry[160];
        int n = snprintf(entry, sizeof entry, "%s%c%s%02X", traffic.empty() ? "" : " ",
                         t.read ? 'r' : 'w', block ? "b" : "", t.command);
        if (block) n += snprintf(entry + n, sizeof entry - n, "/%u", unsigned(t.count));
        if (!t.read && t.acknowledged) {
            uint32_t shown = block ? t.count : 1;
            for (uint32_t k = 0; k < shown && k < board::SmbusTransaction::kMaxBytes; ++k)
                n += snprintf(entry + n, sizeof entry - n, "%c%02X", k ? ',' : ':', t.bytes[k]);
        }
        // An unanswered transaction shows only its header and "!", even for a write.
        if (!t.acknowledged) snprintf(entry + n, sizeof entry - n, "!");
        traffic += entry;
    }
    return traffic;
}

// Same take-and-give-back test as GuardedChip::Check. False means some caller still holds the
// semaphore.
bool ClockGenBoard::SemaphoreFree() {
    if (WaitForSingleObject(Support.SMBusSemaphore, 0) != WAIT_OBJECT_0) return false;
    ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
    return true;
}

// The block is indexed by chip byte, so byte 11 sits at bytes[11]. M is its low 7 bits: 0x99 gives
// 25.
int TestClockGen::GetM() {
    Block bytes = {};
    ReadBytes(bytes, 11, 1);
    return int(bytes[11] & 0x7F);
}

// N's bit 8 is byte 11's bit 7, and its low byte is byte 12. With 0x99 and 0x71 that gives 256 +
// 113 = 369.
int TestClockGen::GetN() {
    Block bytes = {};
    ReadBytes(bytes, 11, 2);
    return int(((bytes[11] & 0x80) << 1) + bytes[12]);
}

// The time-out is counted in 290 ms steps, truncated: 40 s gives 40000 / 290 = 137 (0x89).
void TestClockGen::SetWatchdogTimer(unsigned seconds) {
    watchdogWritten = ModifyBytes(9, 1, [&](Block& bytes) { bytes[9] = seconds * 1000 / 290; });
}

void TestClockGen::EnableWatchdog(bool on) {
    // Byte 10 bit 6. Setting it turns 0x05 into 0x45. watchdogOn follows only a write that
    // succeeded.
    watchdogWritten = ModifyByte(10, [&](uint32_t v) { return on ? v | 0x40 : v & ~0x40u; });
    if (watchdogWritten) watchdogOn = on;
}
