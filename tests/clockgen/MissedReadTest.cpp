// A clock change takes what it derives from the chip (a divider, M, the strapped band) only from
// reads that succeeded in full. On every board's own chip, each read that the change makes is
// missed in turn, once: the chip must go on running as it did, and the clock read back afterwards
// must be the one it truly makes.
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "IcsBoard.h"
#include "board/clockgen/ClockChips.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

struct ChipCase {
    const char* preset;
    const char* chip;
    double target;  // MHz, away from the board's default
};

const ChipCase kChips[] = {
    {"hzr-875p", "ICS950218", 140.0},   {"pxe-p4x266e", "ICS950905", 106.0},
    {"pvx-p4x400", "ICS950910", 140.0}, {"k7v-kt400", "ICS94228", 140.0},
    {"kwr-sis740", "ICS9428", 140.0},   {"jpx-sis650", "ICS952005", 140.0},
    {"kqx-sis651", "ICS952001", 140.0}, {"acy-kt400", "W312-02", 140.0},
    {"hcy-845pe", "CY28323", 140.0},    {"pcy-p4x266e", "CY28325", 106.0},
    {"mvk-845pe", "CY28349", 106.0},    {"hcz-865pe", "CY28405", 206.0},
    {"pcz-p4x400", "CY28341", 140.0},
};

using Read = IcsBoard::ChipRead;

std::string Name(const Read& read) {
    char text[40];
    snprintf(text, sizeof text, "read %u at 0x%02X", read.nth, read.command);
    return text;
}

// The board's chip as the start-up finds it (board model from the BIOS identification).
class ChipOnItsBoard {
public:
    explicit ChipOnItsBoard(const ChipCase& c) : board_(c.preset) {
        board_.FindHub();
        Support.BiosIdString = "";
        Support.ReadBiosIdString();
        Support.DeriveBoardModel();
        board_.FindClockGen();
        board_.ClearTraffic();
    }
    ~ChipOnItsBoard() { Support.BoardModel = ""; }

    IcsBoard& Board() { return board_; }
    board::ClockChip& Chip() { return board_.Chip(); }
    double TrueMhz() { return Chip().CpuKHz() / 1000.0; }
    // Every register but the byte count, which the SiS host writes before each block read.
    std::vector<uint8_t> Registers() {
        std::vector<uint8_t> r;
        for (uint8_t i = 0; i < 32; ++i) r.push_back(i == 8 ? 0 : Chip().Register(i));
        return r;
    }
    // How many of the chip's transactions since the last clear were not answered.
    int Unanswered() {
        int unanswered = 0;
        for (uint32_t i = 0; i < Bus().LogCount(); ++i) {
            const board::SmbusTransaction& t = Bus().LogEntry(i);
            unanswered += t.address == board::kClockChipAddress && !t.acknowledged;
        }
        return unanswered;
    }
    board::SmbusBus& Bus() { return board_.Bus(); }

private:
    IcsBoard board_;
};

class MissedRead : public ::testing::Test {
protected:
    void SetUp() override { UsePrivateSettings(); }
};

TEST_F(MissedRead, AClockChangeWithOneReadMissedLeavesTheChipAsItRan) {
    for (const ChipCase& c : kChips) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.chip);
        std::vector<Read> reads;
        {
            ChipOnItsBoard clean(c);
            ASSERT_NE(Support.ClockGen, nullptr);
            ASSERT_STREQ(Support.ClockGen->GetName().c_str(), c.chip);
            ASSERT_GT(fabs(clean.TrueMhz() - c.target), 3.0);
            Support.ClockGen->SetCpuClock(c.target);
            EXPECT_NEAR(clean.TrueMhz(), c.target, 1.1);  // the change goes ahead when all is read
            reads = clean.Board().Reads(true);
        }
        for (const Read& read : reads) {
            SCOPED_TRACE(Name(read));
            ChipOnItsBoard on(c);
            uint32_t khz = on.Chip().CpuKHz();
            std::vector<uint8_t> before = on.Registers();
            on.Bus().SetMissedRead(board::kClockChipAddress, read.command, read.nth);
            Support.ClockGen->SetCpuClock(c.target);
            on.Bus().ClearFaults();
            EXPECT_EQ(on.Unanswered(), 1);
            EXPECT_EQ(on.Chip().CpuKHz(), khz);
            EXPECT_EQ(on.Registers(), before);
            EXPECT_NEAR(Support.ClockGen->GetCpuClock(), on.TrueMhz(), 0.06);
        }
    }
}

// The clock read back after a change with one of its reads missed is no clock: the manager keeps
// the last one it knew, and every step and safe clock is made from that, never from a value
// composed of the missed read; the next clean read takes the chip's clock again.
TEST_F(MissedRead, AClockReadBackWithOneReadMissedKeepsTheLastKnownClock) {
    for (const ChipCase& c : kChips) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.chip);
        std::vector<Read> reads;
        {
            ChipOnItsBoard clean(c);
            ASSERT_NE(Support.ClockGen, nullptr);
            double mhz = 0;
            EXPECT_TRUE(Support.ClockGen->ReadCpuClock(mhz));
            // At power-on a Cypress chip tells its table's clock, a tenth off what its PLL makes.
            EXPECT_NEAR(mhz, clean.TrueMhz(), 0.15);
            reads = clean.Board().Reads();  // the clock's reads, which come first in a refresh
            ASSERT_FALSE(reads.empty());
        }
        for (const Read& read : reads) {
            SCOPED_TRACE(Name(read));
            ChipOnItsBoard on(c);
            Support.RefreshClocks();
            double known = Support.CpuClock;
            Support.ClockGen->SetCpuClock(c.target);
            on.Board().ClearTraffic();
            on.Bus().SetMissedRead(board::kClockChipAddress, read.command, read.nth);
            Support.RefreshClocks();
            on.Bus().ClearFaults();
            EXPECT_EQ(on.Unanswered(), 1);
            EXPECT_EQ(Support.CpuClock, known);
            Support.RefreshClocks();
            EXPECT_NEAR(Support.CpuClock, on.TrueMhz(), 0.06);
            EXPECT_NEAR(Support.CpuClock, c.target, 1.1);
        }
    }
}

}  // namespace
