// The injected faults against one host of each register family: every transaction ends within
// the wait limit on the test clock, fails as a failure (a byte read false with its out-parameter
// unchanged, a block operation with the bytes it moved), and never stores past the caller's
// buffer; a slow controller is waited for.
#include <gtest/gtest.h>
#include <stdint.h>

#include "SmbusBoard.h"

namespace {

const uint32_t kUntouched = 0xDEADBEEF;
// A transaction that fails ends with one expired wait, plus its fixed waits and the last pass
// (each 5 ms busy-wait costs two readings of the coarse fault clock).
const uint32_t kBound = I2CIo::kWaitLimitMs + 300;
// Waits expire after a few dozen passes instead of a thousand real Sleep(1) calls.
const uint32_t kFaultClockStep = 20;

bool HasByteData(const HostCase& c) { return c.kind != 501; }
bool HasBlocks(const HostCase& c) { return c.kind != 901; }

class Faults : public ::testing::TestWithParam<HostCase> {
protected:
    Faults() : b(GetParam()) {
        b.Board().Clock().SetStep(kFaultClockStep);
        for (uint32_t& element : buffer) element = kUntouched;
        for (int r = 0; r < 8; ++r) b.Slave().SetRegister(uint8_t(r), uint8_t(0x70 + r));
    }

    template <class Transaction>
    uint32_t Timed(Transaction transaction) {
        uint32_t start = b.Now();
        transaction();
        return b.Now() - start;
    }

    // Each of the four transactions fails within the bound and changes nothing; a transaction
    // that had to wait for the controller gave up only after the wait limit.
    void ExpectAllFail(bool waitsExpire) {
        const HostCase& host = GetParam();
        uint32_t value = kUntouched;
        uint32_t took = Timed([&] { EXPECT_FALSE(b.Host().ReadByte(value, 2)); });
        EXPECT_EQ(kUntouched, value);
        ExpectWithin(took, waitsExpire && HasByteData(host), "byte read");

        took = Timed([&] { b.Host().WriteByte(0x55, 3); });
        ExpectWithin(took, waitsExpire && HasByteData(host) && host.kind != 901, "byte write");

        took = Timed([&] { EXPECT_EQ(0u, b.Host().ReadBlock(buffer, 1, 4)); });
        for (uint32_t element : buffer) EXPECT_EQ(kUntouched, element);
        ExpectWithin(took, waitsExpire && HasBlocks(host), "block read");

        int32_t values[32] = {};
        took = Timed([&] { EXPECT_EQ(0u, b.Host().WriteBlock(values, 4, 3)); });
        ExpectWithin(took, waitsExpire && HasBlocks(host), "block write");

        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(0x70 + r, b.Slave().Register(uint8_t(r))) << "register " << r;
    }

    void ExpectWithin(uint32_t took, bool waited, const char* what) {
        EXPECT_LE(took, kBound) << what;
        if (waited) {
            EXPECT_GE(took, I2CIo::kWaitLimitMs) << what;
        }
    }

    SmbusBoard b;
    uint32_t buffer[32];
};

TEST_P(Faults, AnAbsentSlaveFailsEveryTransaction) {
    b.Bus().SetAbsent(SmbusBoard::kSlave, true);
    uint32_t value = kUntouched;
    // The device-error condition answers the byte read at once, without waiting out the limit.
    uint32_t took = Timed([&] { EXPECT_FALSE(b.Host().ReadByte(value, 2)); });
    EXPECT_EQ(kUntouched, value);
    EXPECT_LT(took, I2CIo::kWaitLimitMs);
    ExpectAllFail(false);
}

TEST_P(Faults, AControllerStuckBusyFailsEveryTransactionAfterTheWaitLimit) {
    b.Bus().SetStuckBusy(true);
    ExpectAllFail(true);
    EXPECT_EQ(0u, b.Bus().LogCount());
}

TEST_P(Faults, AControllerThatNeverCompletesFailsEveryTransaction) {
    b.Bus().SetStatusReadsBeforeDone(1000000);
    const HostCase& host = GetParam();
    uint32_t value = kUntouched;
    uint32_t took = Timed([&] { EXPECT_FALSE(b.Host().ReadByte(value, 2)); });
    EXPECT_EQ(kUntouched, value);
    ExpectWithin(took, HasByteData(host), "byte read");
    took = Timed([&] { EXPECT_EQ(0u, b.Host().ReadBlock(buffer, 1, 4)); });
    for (uint32_t element : buffer) EXPECT_EQ(kUntouched, element);
    ExpectWithin(took, HasBlocks(host), "block read");
    int32_t values[32] = {};
    took = Timed([&] { EXPECT_EQ(0u, b.Host().WriteBlock(values, 4, 3)); });
    ExpectWithin(took, HasBlocks(host), "block write");
    took = Timed([&] { b.Host().WriteByte(0x55, 3); });
    ExpectWithin(took, HasByteData(host) && host.kind != 901, "byte write");
}

TEST_P(Faults, ASlowControllerIsWaitedFor) {
    b.Bus().SetStatusReadsBeforeDone(5);
    const HostCase& host = GetParam();
    if (HasByteData(host)) {
        b.Host().WriteByte(0x1A5, 3);
        EXPECT_EQ(0xA5, b.Slave().Register(3));
        uint32_t value = kUntouched;
        EXPECT_TRUE(b.Host().ReadByte(value, 3));
        EXPECT_EQ(0xA5u, value);
    }
    if (HasBlocks(host)) {
        int32_t values[32] = {};
        values[4] = 0x11;
        values[5] = 0x22;
        values[6] = 0x33;
        EXPECT_EQ(3u, b.Host().WriteBlock(values, 4, 3));
        EXPECT_EQ(3u, b.Host().ReadBlock(buffer, 4, 3));
        EXPECT_EQ(0x11u, buffer[4]);
        EXPECT_EQ(0x22u, buffer[5]);
        EXPECT_EQ(0x33u, buffer[6]);
    }
}

TEST_P(Faults, ASlaveThatRefusesWritesKeepsItsRegistersAndStillReads) {
    b.Bus().SetRefusesWrites(SmbusBoard::kSlave, true);
    const HostCase& host = GetParam();
    uint32_t took = Timed([&] { b.Host().WriteByte(0x55, 3); });
    EXPECT_LE(took, kBound);
    int32_t values[32] = {};
    took = Timed([&] { EXPECT_EQ(0u, b.Host().WriteBlock(values, 4, 3)); });
    EXPECT_LE(took, kBound);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(0x70 + r, b.Slave().Register(uint8_t(r))) << "register " << r;
    if (HasByteData(host)) {
        uint32_t value = 0;
        EXPECT_TRUE(b.Host().ReadByte(value, 3));
        EXPECT_EQ(0x73u, value);
    }
}

// Only the chosen read goes unanswered: the reads at its command before and after it, and those
// at other commands, are answered.
TEST_P(Faults, ASlaveMissesOnlyTheChosenRead) {
    const HostCase& host = GetParam();
    auto read = [&](int32_t command) {
        uint32_t value = kUntouched;
        if (HasByteData(host)) {
            if (!b.Host().ReadByte(value, command)) return kUntouched;
            return value;
        }
        uint32_t block[32] = {};
        if (b.Host().ReadBlock(block, command, 1) != 1) return kUntouched;
        return block[command];
    };
    b.Bus().SetMissedRead(SmbusBoard::kSlave, 2, 2);
    EXPECT_EQ(0x72u, read(2));
    EXPECT_EQ(0x73u, read(3));
    EXPECT_EQ(kUntouched, read(2));
    EXPECT_EQ(0x72u, read(2));
    EXPECT_EQ(0x72u, read(2));
    b.Bus().SetMissedRead(SmbusBoard::kSlave, 3, 1);
    b.Bus().ClearFaults();
    EXPECT_EQ(0x73u, read(3));
}

const HostCase kFamilies[] = {kHostCases[0], kHostCases[3], kHostCases[6], kHostCases[7]};
INSTANTIATE_TEST_SUITE_P(EachFamily, Faults, ::testing::ValuesIn(kFamilies), CaseName);

// The hosts that read as many bytes as the slave reports.
class SlaveCount : public ::testing::TestWithParam<HostCase> {};

TEST_P(SlaveCount, ACountOfZeroReadsWhatTheSlaveReports) {
    SmbusBoard b(GetParam());
    b.Slave().SetBlockCount(5);
    for (int r = 0; r < 16; ++r) b.Slave().SetRegister(uint8_t(r), uint8_t(0xA0 + r));
    uint32_t buffer[32];
    for (uint32_t& element : buffer) element = kUntouched;
    EXPECT_EQ(5u, b.Host().ReadBlock(buffer, 2, 0));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(i >= 2 && i < 7 ? 0xA0u + i : kUntouched, buffer[i]) << "element " << i;
}

TEST_P(SlaveCount, ACountAbove32NeverStoresPastTheBuffer) {
    SmbusBoard b(GetParam());
    b.Bus().SetForcedBlockCount(SmbusBoard::kSlave, 40);
    for (int r = 0; r < 64; ++r) b.Slave().SetRegister(uint8_t(r), uint8_t(r));
    struct {
        uint32_t buffer[32];
        uint32_t after[16];
    } memory;
    for (uint32_t& element : memory.buffer) element = kUntouched;
    for (uint32_t& element : memory.after) element = kUntouched;
    EXPECT_EQ(21u, b.Host().ReadBlock(memory.buffer, 11, 0));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(i >= 11 ? uint32_t(i) : kUntouched, memory.buffer[i]) << "element " << i;
    for (uint32_t element : memory.after) EXPECT_EQ(kUntouched, element);
    // The whole block went over the wire: the controller is left idle for the next transaction.
    EXPECT_EQ(40, b.Bus().LogEntry(0).count);
    EXPECT_EQ(3u, b.Host().ReadBlock(memory.buffer, 0, 3));
    EXPECT_EQ(0u, memory.buffer[0]);
}

const HostCase kCounting[] = {kHostCases[0], kHostCases[3]};
INSTANTIATE_TEST_SUITE_P(IntelAndVia, SlaveCount, ::testing::ValuesIn(kCounting), CaseName);

TEST(SisSlaveCount, ACountOfZeroTellsTheSlaveZeroAndReadsNothing) {
    SmbusBoard b(kHostCases[7]);
    b.Slave().SetRegister(8, 0x20);
    uint32_t buffer[32];
    for (uint32_t& element : buffer) element = kUntouched;
    EXPECT_EQ(0u, b.Host().ReadBlock(buffer, 0, 0));
    EXPECT_EQ(0, b.Slave().Register(8));
    for (uint32_t element : buffer) EXPECT_EQ(kUntouched, element);
}

}  // namespace
