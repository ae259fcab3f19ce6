// The clock-generator family's own rules, through a test leaf on the in-process board: the host
// chosen for each SMBus host kind, the semaphore around every transfer, read-modify-writes that
// write nothing after a failed read, the AGP and PCI clocks from the dividers, the platform tests.
#include <typeinfo>

#include "ClockGenBoard.h"
#include "hardware/smbus/IntelICH2Io.h"
#include "hardware/smbus/IntelICH4Io.h"
#include "hardware/smbus/IntelICH5Io.h"
#include "hardware/manager/MSupport.h"
#include "hardware/smbus/Sis962Io.h"
#include "hardware/smbus/VIA8233AI2CIo.h"
#include "hardware/smbus/VIA8235I2CIo.h"
#include "hardware/smbus/VIA8237I2CIo.h"

namespace {

// The host class each SMBus host kind is expected to get. A null result means no host is built.
const std::type_info* HostClassOf(int16_t kind) {
    switch (kind) {
    case 101: return &typeid(IntelICH2Io);
    case 102: return &typeid(IntelICH4Io);
    case 103: return &typeid(IntelICH5Io);
    case 301: return &typeid(VIA8233AI2CIo);
    case 302: return &typeid(VIA8235I2CIo);
    case 303: return &typeid(VIA8237I2CIo);
    case 501: return &typeid(Sis962Io);
    default: return nullptr;  // the nForce2 serves no clock generator
    }
}

// Constructing the generator leaves SMBusHostKind equal to the bridge's kind. The host must be of
// the matching class and aimed at 0xD2.
TEST(ClockGenFamily, HostByKindAndNoneOnTheNForce2OrWithoutAHost) {
    for (const SouthBridge& bridge : kSouthBridges) {
        SCOPED_TRACE(bridge.name);
        ClockGenBoard board(&bridge);
        TestClockGen gen;
        EXPECT_EQ(SMBusHostKind, bridge.kind);
        const std::type_info* expected = HostClassOf(bridge.kind);
        I2CIo* host = gen.HostObject();
        ASSERT_EQ(host != nullptr, expected != nullptr);
        if (host) {
            EXPECT_TRUE(typeid(*host) == *expected);
            EXPECT_EQ(host->SlaveAddress, 0xD2);
        }
    }
    // The cast gives both elements one pointer type so the initializer list can be deduced.
    // Without a host, Detect fails before any transfer is made.
    for (const SouthBridge* bridge : {&NForce2(), static_cast<const SouthBridge*>(nullptr)}) {
        SCOPED_TRACE(bridge ? bridge->name : "no host");
        ClockGenBoard board(bridge);
        TestClockGen gen;
        EXPECT_EQ(gen.HostObject(), nullptr);
        EXPECT_FALSE(gen.Detect());
        EXPECT_EQ(board.Traffic(), "");
        EXPECT_TRUE(ClockGenBoard::SemaphoreFree());
    }
}

// Byte 11 0x99 and byte 12 0x71 give N 369 and M 25. 40 s gives 137 (0x89). Enabling the watchdog
// turns byte 10 from 0x05 into 0x45.
TEST(ClockGenFamily, EveryTransferLiesInsideAHoldThatIsReleasedOnce) {
    ClockGenBoard board(&Ich5());
    board.Chip().SetRegister(9, 0x00);
    board.Chip().SetRegister(10, 0x05);
    board.Chip().SetRegister(11, 0x99);
    board.Chip().SetRegister(12, 0x71);
    TestClockGen gen;
    EXPECT_EQ(gen.GetN(), 369);
    EXPECT_EQ(gen.GetM(), 25);
    gen.SetWatchdogTimer(40);
    gen.EnableWatchdog(true);
    // Zero means the semaphore was held around every one of the six transfers. SemaphoreFree then
    // shows each hold was released.
    EXPECT_EQ(board.Chip().unguarded, 0u);
    EXPECT_TRUE(ClockGenBoard::SemaphoreFree());
    EXPECT_EQ(board.Chip().Register(9), 137);
    EXPECT_EQ(board.Chip().Register(10), 0x45);
    // Every block read moves the chip's full 32 bytes, even when one byte is asked for. The byte
    // read-modify-write shows up as a byte read and a byte write.
    EXPECT_EQ(board.Traffic(), "rb0B/32 rb0B/32 rb09/32 wb09/1:89 r0A w0A:45");
}

// A zero-filled buffer written back would clear the chip's registers.
TEST(ClockGenFamily, ReadModifyWriteWritesNothingAfterAFailedOrShortRead) {
    struct Case {
        const char* name;
        bool absent;
        uint8_t forcedCount;  // the count the chip sends (the wire shows it); 0: its own, 32
        bool written;
        const char* traffic;
    };
    // When the chip answers, byte 12 goes from 0x71 to 0x72 and both bytes are written back. An
    // absent chip moves 0 bytes, unanswered. A one-byte answer is short of two, so nothing is
    // written.
    const Case cases[] = {
        {"chip answers", false, 0, true, "rb0B/32 wb0B/2:99,72"},
        {"chip absent", true, 0, false, "rb0B/0!"},
        {"chip sends one byte of two", false, 1, false, "rb0B/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockGenBoard board(&Ich5());
        board.Board().Clock().SetStep(25);  // the wait for the missing byte gives up sooner
        board.Chip().SetRegister(11, 0x99);
        board.Chip().SetRegister(12, 0x71);
        board.Bus().SetAbsent(ClockGenBoard::kChip, c.absent);
        board.Bus().SetForcedBlockCount(ClockGenBoard::kChip, c.forcedCount);
        TestClockGen gen;
        board.ClearTraffic();
        // Adds one to byte 12 of the block. A write happens only when the read filled bytes 11 and
        // 12.
        bool written = gen.ModifyBytes(11, 2, [](TestClockGen::Block& bytes) { bytes[12] += 1; });
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(board.Traffic(), c.traffic);
        // Byte 11 stays 0x99 in every case: nothing was written, or 0x99 was written back.
        EXPECT_EQ(board.Chip().Register(11), 0x99);
        EXPECT_TRUE(ClockGenBoard::SemaphoreFree());
    }
}

// A byte read nobody answers leaves byte 10 unwritten and watchdogWritten false.
TEST(ClockGenFamily, ByteReadModifyWriteWritesNothingWhenTheChipDoesNotAnswer) {
    ClockGenBoard board(&Ich5());
    board.Bus().SetAbsent(ClockGenBoard::kChip, true);
    TestClockGen gen;
    board.ClearTraffic();
    gen.EnableWatchdog(false);
    EXPECT_FALSE(gen.watchdogWritten);
    EXPECT_EQ(board.Traffic(), "r0A!");
    EXPECT_TRUE(ClockGenBoard::SemaphoreFree());
}

// The expected values are the CPU clock times the CPU divider over the other divider, rounded to
// one decimal. For example, 100 × 4 / 3 = 133.3, 100 × 4 / 12 = 33.3 and 133.3 × 2 / 3 = 88.9.
TEST(ClockGenFamily, AgpAndPciClocksFromTheDividers) {
    struct Case {
        int cpuDivider, agpDivider, pciDivider;
        double cpu, agp, pci;
        int cpuDividerAsked;  // a divider of 0 answers 0.0 without asking the CPU divider
    };
    const Case cases[] = {
        {2, 3, 6, 100.0, 66.7, 33.3, 2}, {4, 3, 12, 100.0, 133.3, 33.3, 2},
        {2, 0, 6, 100.0, 0.0, 33.3, 1},  {2, 3, 0, 133.3, 88.9, 0.0, 1},
        {2, 3, 6, 0.0, 0.0, 0.0, 2},
    };
    // Divider arithmetic makes no bus transfers, so a board without a host is enough.
    ClockGenBoard board(nullptr);
    for (const Case& c : cases) {
        TestClockGen gen;
        gen.cpuDivider = c.cpuDivider;
        gen.agpDivider = c.agpDivider;
        gen.pciDivider = c.pciDivider;
        EXPECT_EQ(gen.GetAgpClock(c.cpu), c.agp);
        EXPECT_EQ(gen.GetPciClock(c.cpu), c.pci);
        EXPECT_EQ(gen.cpuDividerAsked, c.cpuDividerAsked);
    }
}

TEST(ClockGenFamily, PlatformTestsByKindRangeHubAndBoardModel) {
    ClockGenBoard board(nullptr);
    using Range = TestClockGen::HostRange;
    struct Kind {
        int16_t kind;
        bool intel, via, sis;
    };
    // Ranges as the rows show them: Intel 100–299, VIA 300–499, SiS 500–699. 0, 99, 700 and the
    // nForce2's 901 are in none.
    const Kind kinds[] = {
        {0, false, false, false},   {99, false, false, false}, {100, true, false, false},
        {299, true, false, false},  {300, false, true, false}, {499, false, true, false},
        {500, false, false, true},  {699, false, false, true}, {700, false, false, false},
        {901, false, false, false},
    };
    for (const Kind& k : kinds) {
        SMBusHostKind = k.kind;
        EXPECT_EQ(TestClockGen::HostKindIn(Range::Intel), k.intel) << k.kind;
        EXPECT_EQ(TestClockGen::HostKindIn(Range::Via), k.via) << k.kind;
        EXPECT_EQ(TestClockGen::HostKindIn(Range::Sis), k.sis) << k.kind;
    }

    EXPECT_TRUE(TestClockGen::HubPresent());
    // With the 865PE, HubIsAthlon is true only for false. With no hub it is false for both
    // arguments.
    EXPECT_TRUE(TestClockGen::HubIsAthlon(false));
    EXPECT_FALSE(TestClockGen::HubIsAthlon(true));
    // The hub is put back afterwards, because the fixture's destructor deletes Support.Mch.
    PciMchIo* hub = Support.Mch;
    Support.Mch = nullptr;
    EXPECT_FALSE(TestClockGen::HubPresent());
    EXPECT_FALSE(TestClockGen::HubIsAthlon(false));
    EXPECT_FALSE(TestClockGen::HubIsAthlon(true));
    Support.Mch = hub;

    // BoardIs matches the whole model exactly, with case: a longer, shorter, lower-case or empty
    // model fails.
    Support.BoardModel = "JPX";
    EXPECT_TRUE(TestClockGen::BoardIs("JPX"));
    for (const char* other : {"JPXD", "jpx", "JP", ""}) {
        Support.BoardModel = other;
        EXPECT_FALSE(TestClockGen::BoardIs("JPX")) << other;
    }
}

}  // namespace
