// The SMBus hosts against the virtual controllers: the register traffic of each transaction as a
// golden trace per register family, what reaches the slave, and the host class each owner gets.
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "SmbusBoard.h"
#include "board/Text.h"
#include "hardware/smbus/IntelICH2Io.h"
#include "hardware/smbus/IntelICH4Io.h"
#include "hardware/smbus/IntelICH5Io.h"
#include "hardware/manager/MSupport.h"
#include "hardware/smbus/SMBusHold.h"
#include "hardware/smbus/SMBusHosts.h"
#include "hardware/smbus/Sis962Io.h"
#include "hardware/smbus/VIA8233AI2CIo.h"
#include "hardware/smbus/VIA8235I2CIo.h"
#include "hardware/smbus/VIA8237I2CIo.h"
#include "hardware/smbus/nVidiaMCPIo.h"

namespace {

// Marks an out-parameter or element the host must leave alone.
const uint32_t kUntouched = 0xDEADBEEF;

struct Golden {
    const char* byteRead;    // ReadByte at command 5
    const char* byteWrite;   // WriteByte of 0x1C3 at command 6
    const char* blockRead;   // ReadBlock of 4 bytes at command 11
    const char* blockWrite;  // WriteBlock of 3 bytes at command 3
};

// rNN=VV: a read of register NN (offset from the base) that answered VV; wNN=VV: a write.
const std::map<std::string, Golden> kGolden = {
    {"ICH2",
     {"r00=00 w04=D3 w03=05 w00=FF w05=FF w02=48 r00=02 r00=02 r05=5A w00=FF r00=00",
      "r00=00 w04=D2 w03=06 w05=C3 w06=00 w00=FF w02=48 r00=02 w00=FF r00=00",
      "r00=00 w04=D3 w03=0B w02=54 "
      "r00=81 r07=11 r00=81 w00=FF "
      "r00=81 r07=22 r00=81 w00=FF "
      "r00=81 r07=33 r00=81 w00=FF "
      "r02=14 w02=34 r00=82 r07=44 r00=82 w00=FF r00=00",
      "r00=00 w04=D2 w05=03 w03=03 w06=00 w07=A1 w02=54 "
      "r00=81 r00=81 w07=B2 w00=FF "
      "r00=81 r00=81 w07=C3 r02=14 w02=34 w00=FF "
      "r00=82 r00=82 w00=FF r00=00"}},
    {"VT8233A",
     {"w00=FF r00=00 w00=40 r00=00 w04=D3 w03=05 w00=FF w05=FF w02=48 r00=02 "
      "r00=02 w00=40 r00=02 r05=5A w00=FF r00=00 w00=40 r00=00",
      "w00=FF r00=00 w00=40 r00=00 w04=D2 w03=06 w05=C3 w06=00 w00=FF w02=48 "
      "r00=02 w00=40 r00=02 w00=FF r00=00 w00=40 r00=00",
      "w00=FF r00=00 w00=40 r00=00 r02=00 w04=D3 w03=0B w00=FF w05=FF w02=54 "
      "r00=02 w00=40 r00=02 r07=11 r07=22 r07=33 r07=44 w00=FF r00=00 w00=40 r00=00",
      "w00=FF r00=00 w00=40 r00=00 r02=00 w04=D2 w03=03 w05=03 w06=00 w07=A1 w07=B2 w07=C3 "
      "w00=FF w02=54 r00=02 w00=40 r00=02 w00=FF r00=00 w00=40 r00=00"}},
    {"nForce2",
     {"r01=00 w02=D2 w03=05 w00=07 r01=80 r01=80 r04=5A w00=00 r01=00",
      "r01=00 w02=D2 w03=06 w04=C3 w00=06 w00=00 r01=00", "", ""}},
    {"SiS962",
     {"", "",
      "r00=00 w04=D2 w05=08 w07=01 w08=04 w03=15 r00=08 w00=FF "
      "r00=00 w04=D3 w05=0B w03=15 r00=08 r08=11 r09=22 r0A=33 r0B=44 w00=FF",
      "r00=00 w04=D2 w05=03 w07=03 w08=A1 w09=B2 w0A=C3 w03=15 r00=08 w00=FF"}},
};

// These are the kinds whose golden trace for that transaction is empty: SiS962 for byte data,
// nForce2 for blocks.
bool HasByteData(const HostCase& c) { return c.kind != 501; }
bool HasBlocks(const HostCase& c) { return c.kind != 901; }

class Transactions : public ::testing::TestWithParam<HostCase> {};

TEST_P(Transactions, ByteReadGivesTheRegisterWithTheFamilysTraffic) {
    SmbusBoard b(GetParam());
    b.Slave().SetRegister(5, 0x5A);
    uint32_t value = kUntouched;
    bool read = b.Host().ReadByte(value, 5);
    EXPECT_EQ(kGolden.at(GetParam().family).byteRead, b.Trace());
    // A kind without byte data must show no traffic, return false and leave the value at the
    // sentinel.
    if (HasByteData(GetParam())) {
        EXPECT_TRUE(read);
        EXPECT_EQ(0x5Au, value);
    } else {
        EXPECT_FALSE(read);
        EXPECT_EQ(kUntouched, value);
    }
}

TEST_P(Transactions, ByteWriteSendsTheLowByteWithTheFamilysTraffic) {
    SmbusBoard b(GetParam());
    b.Host().WriteByte(0x1C3, 6);
    EXPECT_EQ(kGolden.at(GetParam().family).byteWrite, b.Trace());
    // Of 0x1C3 only 0xC3 reaches register 6; a kind that sends nothing leaves the register at 0.
    EXPECT_EQ(HasByteData(GetParam()) ? 0xC3 : 0x00, b.Slave().Register(6));
}

TEST_P(Transactions, BlockReadFillsOnlyTheElementsOfItsRegisters) {
    SmbusBoard b(GetParam());
    const uint8_t bytes[] = {0x11, 0x22, 0x33, 0x44};
    for (int i = 0; i < 4; ++i) b.Slave().SetRegister(uint8_t(11 + i), bytes[i]);
    uint32_t buffer[32];
    for (uint32_t& element : buffer) element = kUntouched;
    // The buffer is indexed by register, so registers 11 to 14 land in elements 11 to 14, not 0 to
    // 3; every other element keeps the sentinel.
    uint32_t answer = b.Host().ReadBlock(buffer, 11, 4);
    EXPECT_EQ(kGolden.at(GetParam().family).blockRead, b.Trace());
    bool moves = HasBlocks(GetParam());
    EXPECT_EQ(moves ? 4u : 0u, answer);
    for (int i = 0; i < 32; ++i) {
        uint32_t expected = moves && i >= 11 && i < 15 ? bytes[i - 11] : kUntouched;
        EXPECT_EQ(expected, buffer[i]) << "element " << i;
    }
}

TEST_P(Transactions, BlockWriteSendsTheElementsOfItsRegisters) {
    SmbusBoard b(GetParam());
    int32_t values[32] = {};
    for (int i = 0; i < 32; ++i) values[i] = 0x100 + i;  // only the low byte goes out
    values[3] = 0xA1;
    values[4] = 0xB2;
    values[5] = 0xC3;
    // Sends elements 3 to 5 to registers 3 to 5. Because every other element has a nonzero low
    // byte (element 6 gives 0x06), any register outside that range that is not 0 shows a stray
    // store.
    uint32_t answer = b.Host().WriteBlock(values, 3, 3);
    EXPECT_EQ(kGolden.at(GetParam().family).blockWrite, b.Trace());
    bool moves = HasBlocks(GetParam());
    EXPECT_EQ(moves ? 3u : 0u, answer);
    for (int r = 0; r < 12; ++r) {
        uint8_t expected = moves && r >= 3 && r <= 5 ? uint8_t(values[r]) : 0;
        EXPECT_EQ(expected, b.Slave().Register(uint8_t(r))) << "register " << r;
    }
    // One logged block transaction with count 3 proves the three bytes went as one block write,
    // not as three separate writes.
    if (moves) {
        ASSERT_EQ(1u, b.Bus().LogCount());
        const board::SmbusTransaction& t = b.Bus().LogEntry(0);
        EXPECT_EQ(board::SmbusBlock, t.protocol);
        EXPECT_FALSE(t.read);
        EXPECT_EQ(SmbusBoard::kSlave, t.address);
        EXPECT_EQ(3, t.command);
        EXPECT_EQ(3, t.count);
    }
}

// Every kind runs against the golden trace of its family, so ICH4 and ICH5 must repeat ICH2's
// traffic exactly.
INSTANTIATE_TEST_SUITE_P(EveryHost, Transactions, ::testing::ValuesIn(kHostCases), CaseName);

// The host class each owner gets on each kind; none where the owner has no host for it.
struct OwnerChoice {
    int16_t kind;
    // A null entry means the owner gets no host on that kind.
    const std::type_info* clockGen;
    const std::type_info* voltageControl;
};

// VT8233A and SiS962 give the voltage control owner nothing, and nForce2 gives the clock generator
// owner nothing.
const OwnerChoice kChoices[] = {
    {101, &typeid(IntelICH2Io), &typeid(IntelICH2Io)},
    {102, &typeid(IntelICH4Io), &typeid(IntelICH4Io)},
    {103, &typeid(IntelICH5Io), &typeid(IntelICH5Io)},
    {301, &typeid(VIA8233AI2CIo), nullptr},
    {302, &typeid(VIA8235I2CIo), &typeid(VIA8235I2CIo)},
    {303, &typeid(VIA8237I2CIo), &typeid(VIA8237I2CIo)},
    {501, &typeid(Sis962Io), nullptr},
    {901, nullptr, &typeid(nVidiaMCPIo)},
};

void ExpectHost(const std::type_info* expected, uint8_t slave, I2CIo* host) {
    // Takes ownership first, so the host is deleted even when the assert below returns early.
    std::unique_ptr<I2CIo> owned(host);
    if (!expected) {
        EXPECT_EQ(nullptr, host);
        return;
    }
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(*expected, typeid(*host));
    // The factory must have put the owner's own slave address into the host.
    EXPECT_EQ(slave, host->SlaveAddress);
}

// Each case builds its own board, whose search sets SMBusHostKind before the owner factory reads
// it.
TEST(HostFactory, EachOwnerGetsItsHostClassForTheKindFound) {
    for (const HostCase& c : kHostCases) {
        SCOPED_TRACE(c.name);
        SmbusBoard b(c);
        const OwnerChoice* choice = nullptr;
        for (const OwnerChoice& candidate : kChoices)
            if (candidate.kind == c.kind) choice = &candidate;
        ASSERT_NE(nullptr, choice);
        ExpectHost(choice->clockGen, kClockGenSlaveAddress, NewSMBusHost(SMBusOwner::ClockGen));
        ExpectHost(choice->voltageControl, kVoltageControlSlaveAddress,
                   NewSMBusHost(SMBusOwner::VoltageControl));
    }
}

// A preset with no PCI function leaves the search nothing to find: both owners get null, the kind
// stays 0, and asking for kind 0 directly also gives null.
TEST(HostFactory, WithoutAHostNoOwnerGetsOne) {
    InProcessBoard board;
    board::Preset empty = {};
    empty.name = "no south bridge";
    board.Machine().Load(empty);
    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
    SMBusHostKind = 0;
    EXPECT_EQ(nullptr, NewSMBusHost(SMBusOwner::ClockGen));
    EXPECT_EQ(nullptr, NewSMBusHost(SMBusOwner::VoltageControl));
    EXPECT_EQ(0, SMBusHostKind);
    EXPECT_EQ(nullptr, NewSMBusHost(0, kClockGenSlaveAddress));
    // No SmbusBoard runs here, so the test restores the support fields itself.
    Support.IsWinNT = false;
    Support.DriverHandle = 0;
}

// Every board carries its south bridge's controller at the base its configuration space names.
TEST(Presets, EachBoardsHostReachesItsSlaves) {
    // Attach must succeed at this address on every preset, which the assert below checks.
    const uint8_t kFreeAddress = 0x30;
    for (uint32_t i = 0; i < board::PresetCount(); ++i) {
        const char* name = board::PresetAt(i).name;
        SCOPED_TRACE(name);
        // Each pass destroys its board at the end of the loop before the next one is built, which
        // keeps to one board at a time.
        InProcessBoard board(name);
        board::RamSlave* slave = board.Machine().Adopt(new board::RamSlave);
        ASSERT_TRUE(slave && board.Machine().Smbus().Attach(kFreeAddress, slave));
        slave->SetRegister(7, 0x3C);
        Support.IsWinNT = true;
        Support.DriverHandle = InProcessBoard::Handle();
        SMBusHostKind = 0;
        SMBusBasePort = 0;
        IOInterface search;
        ASSERT_TRUE(search.DetectSMBusHost());
        // The base the search found must be the port of a device on this machine, not just a
        // number taken from configuration space.
        EXPECT_NE(nullptr, board.Machine().DeviceAt(SMBusBasePort));
        char state[16384];
        board::Text shown(state, sizeof state);
        board.Machine().Show(shown);
        char base[32];
        // For base 0x0400 the state text must contain the line "smbus.base=0x0400".
        snprintf(base, sizeof base, "smbus.base=0x%04X\n", unsigned(SMBusBasePort));
        EXPECT_NE(nullptr, strstr(state, base)) << state;
        std::unique_ptr<I2CIo> host(NewSMBusHost(SMBusHostKind, kFreeAddress));
        ASSERT_NE(nullptr, host);
        // SiS962 has no byte read, so its host is checked with a one-byte block write to register
        // 7.
        if (SMBusHostKind == 501) {
            int32_t values[32] = {};
            values[7] = 0xC3;
            EXPECT_EQ(1u, host->WriteBlock(values, 7, 1));
            EXPECT_EQ(0xC3, slave->Register(7));
        } else {
            uint32_t value = 0;
            EXPECT_TRUE(host->ReadByte(value, 7));
            EXPECT_EQ(0x3Cu, value);
        }
        Support.IsWinNT = false;
        Support.DriverHandle = 0;
        SMBusHostKind = 0;
        SMBusBasePort = 0;
    }
}

TEST(SMBusHoldTest, HoldsTheSemaphoreForItsLifetime) {
    Support.SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
    ASSERT_NE(nullptr, Support.SMBusSemaphore);
    {
        // While the hold lives, the semaphore's only count is taken, so a wait with zero timeout
        // times out.
        SMBusHold hold;
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(Support.SMBusSemaphore, 0));
    }
    // This wait succeeds only because the hold gave the count back, and it takes the count again.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(Support.SMBusSemaphore, 0));
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(Support.SMBusSemaphore, 1, &previous));
    // A previous count of 0 shows the count was held again by the wait above, and a second release
    // by the hold would have failed against the maximum of 1.
    EXPECT_EQ(0, previous);
    CloseHandle(Support.SMBusSemaphore);
    Support.SMBusSemaphore = 0;
}

}  // namespace
