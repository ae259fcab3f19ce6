// The three ICS clock generators of Intel-platform boards, through the wire: what the utility
// reads from and writes into the virtual chips, and the clocks those chips then truly make.
#include <gtest/gtest.h>
#include <math.h>

#include "IcsBoard.h"
#include "hardware/manager/ChipCandidates.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/clockgen/ICS950218Io.h"
#include "hardware/clockgen/ICS950905Io.h"
#include "hardware/clockgen/ICS950910Io.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

struct Board {
    const char* preset;
    const char* chip;
    uint8_t watchdogMask;
};

const Board kBoards[] = {
    {"hzk-845", "ICS950218", 0x40},      // ICH2, 100 MHz
    {"cjwv-845pe", "ICS950218", 0x40},   // ICH4, 133.3 MHz
    {"pxe-p4x266e", "ICS950905", 0x60},  // VT8233A, 100 MHz
    {"pvx-p4x400", "ICS950910", 0x60},   // VT8235, 133.33 MHz
};

// The N an ICS PLL needs for f, worked out here from the chip's own M and CPU divider.
int ExpectedN(const board::ClockChip& chip, double f) {
    static const int kDividers[16] = {2, 3, 5, 7, 4, 6, 10, 14, 8, 12, 20, 28, 16, 24, 40, 56};
    int m = chip.Register(11) & 0x7F;
    int d = kDividers[chip.Register(15) & 0xF];
    double n = floor((m + 2) * d * f / 14.31818 - 8 + 0.5);
    return n < 0 ? 0 : n > 511 ? 511 : static_cast<int>(n);
}

int ChipN(const board::ClockChip& chip) {
    return ((chip.Register(11) & 0x80) << 1) | chip.Register(12);
}

double TrueMhz(uint32_t khz) { return khz / 1000.0; }

class IcsClockGen : public ::testing::Test {
protected:
    void SetUp() override { UsePrivateSettings(); }
};

// Each chip is found by its identity on its own platform; the candidates before it read their
// identity bytes and leave. The one found sets the block-read byte count.
TEST_F(IcsClockGen, DetectionFindsEachChipByItsIdentityInOrder) {
    struct Case {
        const char* preset;
        const char* name;
        std::vector<std::string> reads;  // the identity reads of the candidates tried
    };
    const Case cases[] = {
        {"hzk-845", "ICS950218", {"r07"}},
        {"pxe-p4x266e", "ICS950905", {"r07", "r07"}},
        {"pvx-p4x400", "ICS950910", {"r07", "r07", "r06"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        IcsBoard board(c.preset);
        board.FindHub();
        board.ClearTraffic();
        board.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        EXPECT_STREQ(Support.ClockGen->GetName().c_str(), c.name);
        std::vector<std::string> traffic = board.Traffic();
        ASSERT_EQ(traffic.size(), c.reads.size() + 2);
        EXPECT_EQ(std::vector<std::string>(traffic.begin(), traffic.begin() + c.reads.size()),
                  c.reads);
        EXPECT_EQ(traffic[c.reads.size()], "r00");  // everything the chip reports
        EXPECT_EQ(traffic[c.reads.size() + 1], "w08:17");
        EXPECT_EQ(board.Chip().Register(8), 0x17);
    }
}

// The right identity on the wrong platform, or without a hub: no chip is kept and nothing is
// written into it.
TEST_F(IcsClockGen, DetectionRefusesTheWrongPlatform) {
    struct Case {
        const char* preset;
        const char* chip;
        bool hub;
        bool host;  // the family has a host object for the board's SMBus
    };
    const Case cases[] = {
        {"pxe-p4x266e", "ICS950218", true, true},  // an Intel-board chip behind a VIA host
        {"hzk-845", "ICS950905", true, true},      // VIA-board chips behind an ICH
        {"hzk-845", "ICS950910", true, true},
        {"hzk-845", "ICS950218", false, true},      // no hub found
        {"kwr-nforce2", "ICS950218", true, false},  // the nForce2: no host, no transfer at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.chip);
        IcsBoard board(c.preset);
        board.PutChip(c.chip, 29);
        if (c.hub) board.FindHub();
        board.ClearTraffic();
        board.FindClockGen();
        EXPECT_EQ(Support.ClockGen, nullptr);
        std::vector<std::string> traffic = board.Traffic();
        if (!c.host) {
            EXPECT_TRUE(traffic.empty());
        }
        for (const std::string& t : traffic) {
            EXPECT_EQ(t[0], 'r') << t;
        }
        EXPECT_EQ(board.Chip().Register(8), 0x12);
    }
}

// The conditions that put a candidate in or out of the clock-generator list by board model.
TEST_F(IcsClockGen, BoardModelConditions) {
    struct Case {
        const char* model;
        bool jpx, cy28349;
    };
    const Case cases[] = {
        {"JPX", true, false},      {"JPXD", true, false},    {"JPX9XE", true, false},
        {"jpx", false, false},     {"JP", false, false},     {"", false, false},
        {"MVK4RZ", false, true},   {"MVK4rz", false, true},  {"HQL5J7", false, true},
        {"MVK4RZD", false, false}, {"mvk4rz", false, false}, {"HQL5J7D", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(BoardModelBeginsWithJPX(c.model), c.jpx);
        EXPECT_EQ(BoardModelTakesCY28349(c.model), c.cy28349);
        EXPECT_EQ(BoardModelTakesCY28323(c.model), !c.cy28349);
    }
}

// The clock is changed through N alone; the chip then runs at the clock asked for, to within one
// step of N, and the utility reads back what the chip truly makes. An N past its nine bits is held
// at 511 (138 MHz with M 25 would otherwise run the chip at about 2 MHz).
TEST_F(IcsClockGen, SetCpuClockProgramsNAndTheChipRunsThere) {
    const double kTargets[] = {90.0,  100.0, 112.0, 125.0, 133.3, 137.0,
                               138.0, 150.0, 166.0, 176.0, 180.0, 210.0};
    for (const Board& b : kBoards) {
        IcsBoard board(b.preset);
        board.FindHub();
        board.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr) << b.preset;
        uint8_t m = board.Chip().Register(11) & 0x7F;
        for (double target : kTargets) {
            SCOPED_TRACE(std::string(b.preset) + " at " + std::to_string(target));
            int n = ExpectedN(board.Chip(), target);
            Support.ClockGen->SetCpuClock(target);
            EXPECT_EQ(ChipN(board.Chip()), n);
            EXPECT_EQ(board.Chip().Register(11) & 0x7F, m);
            double truly = TrueMhz(board.Chip().CpuKHz());
            double read = Support.ClockGen->GetCpuClock();
            EXPECT_NEAR(read, truly, 0.051);
            if (n > 0 && n < 511) {
                EXPECT_NEAR(truly, target, 0.2);
            } else {
                EXPECT_EQ(n, 511);
                EXPECT_GT(truly, 130.0);
                EXPECT_LT(truly, target);
            }
            EXPECT_NEAR(Support.ClockGen->GetAgpClock(read), TrueMhz(board.Chip().AgpKHz()), 0.1);
            EXPECT_NEAR(Support.ClockGen->GetPciClock(read), TrueMhz(board.Chip().PciKHz()), 0.1);
        }
    }
}

// The 950910 takes a new N only with byte 10 bit 7 set: every clock change sets it and keeps the
// watchdog bits as they were.
TEST_F(IcsClockGen, Ics950910SetsTheProgrammingBitAndKeepsTheWatchdog) {
    IcsBoard board("pvx-p4x400");
    board.FindHub();
    board.FindClockGen();
    ASSERT_NE(Support.ClockGen, nullptr);
    EXPECT_EQ(board.Chip().Register(10) & 0x80, 0);
    Support.ClockGen->SetWatchdogTimer(40);
    Support.ClockGen->EnableWatchdog(true);
    uint32_t deadline = board.Machine().Millis() + board.Chip().WatchdogLeftMs();
    Support.ClockGen->SetCpuClock(150.0);
    EXPECT_EQ(board.Chip().Register(10), 0xE0);
    EXPECT_TRUE(board.Chip().WatchdogArmed());
    // The count was not started again by the clock change.
    EXPECT_EQ(board.Machine().Millis() + board.Chip().WatchdogLeftMs(), deadline);
    EXPECT_NEAR(TrueMhz(board.Chip().CpuKHz()), 150.0, 0.2);
}

// The watchdog: 40 s become 137 steps of 290 ms; each chip's enable bits arm it and clear again.
TEST_F(IcsClockGen, WatchdogRegisters) {
    for (const Board& b : kBoards) {
        SCOPED_TRACE(b.preset);
        IcsBoard board(b.preset);
        board.FindHub();
        board.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        board.Poke(10, 0x01);  // a bit that is not the watchdog's
        Support.ClockGen->SetWatchdogTimer(40);
        EXPECT_EQ(board.Chip().Register(9), 137);
        Support.ClockGen->EnableWatchdog(true);
        EXPECT_EQ(board.Chip().Register(10), 0x01 | b.watchdogMask);
        EXPECT_TRUE(board.Chip().WatchdogArmed());
        EXPECT_NEAR(board.Chip().WatchdogLeftMs(), 137 * 290, 50);
        Support.ClockGen->EnableWatchdog(false);
        EXPECT_EQ(board.Chip().Register(10), 0x01);
        EXPECT_FALSE(board.Chip().WatchdogArmed());
    }
}

// The hardware default comes from the frequency-select straps as each chip latches them.
TEST_F(IcsClockGen, DefaultClockFromTheStraps) {
    struct Case {
        const char* preset;
        int strap;
        double mhz;
    };
    const Case cases[] = {
        {"hzk-845", 29, 100.0},     {"hzk-845", 24, 66.8},      {"hzk-845", 10, 136.0},
        {"hzk-845", 18, 166.6},     {"cjw-865pe", 30, 200.0},   {"pxe-p4x266e", 25, 100.9},
        {"pxe-p4x266e", 10, 133.9}, {"pxe-p4x266e", 31, 133.3}, {"pvx-p4x400", 25, 133.33},
        {"pvx-p4x400", 19, 174.99}, {"pvx-p4x400", 21, 106.66}, {"pvx-p4x400", 4, 114.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " FS " + std::to_string(c.strap));
        IcsBoard board(c.preset, c.strap);
        board.FindHub();
        board.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        EXPECT_EQ(Support.ClockGen->GetDefaultCpuClock(), c.mhz);
        EXPECT_NEAR(Support.ClockGen->GetCpuClock(), c.mhz, 0.25);  // the chip runs there
    }
    // The 950218's software select in byte 0: bits 7:4 and bit 2 give FS 24.
    IcsBoard board("hzk-845");
    board.FindHub();
    board.FindClockGen();
    ASSERT_NE(Support.ClockGen, nullptr);
    board.Poke(0, 0x84);
    EXPECT_EQ(Support.ClockGen->GetDefaultCpuClock(), 66.8);
}

}  // namespace
