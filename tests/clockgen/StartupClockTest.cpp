// The manager's start-up with a clock generator, in process: a board model beginning with N
// looks for no clock generator at all; otherwise the default clock is recorded and either the
// recovery after a watched change that never ended or the stored safe clock is programmed, and
// the chip truly runs there.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "IcsBoard.h"
#include "WatchProbe.h"
#include "board/clockgen/ClockChips.h"
#include "classlib/Format.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/manager/MSupport.h"
#include "support/StandInDriver.h"

MSupport Support(MSupport::Idle);

namespace {

class StartupClock : public ::testing::Test {
protected:
    void SetUp() override { UsePrivateSettings(); }
    void Start() {
        StandInDriver::Start(Support);
    }
    void TearDown() override {
        Support.Shutdown();
        if (InstanceMutex) CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
    static double ChipMhz(IcsBoard& board) { return board.Chip().CpuKHz() / 1000.0; }
    // The clock of the chip's largest N (511) with its own M and CPU divider.
    static double TopMhz(const board::ClockChip& chip) {
        static const int kDividers[16] = {2, 3, 5, 7, 4, 6, 10, 14, 8, 12, 20, 28, 16, 24, 40, 56};
        int m = chip.Register(11) & 0x7F;
        int d = kDividers[chip.Register(15) & 0xF];
        return 14.31818 * (511 + 8) / (d * (m + 2));
    }
    static void End() {
        Support.Shutdown();
        CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
};

TEST_F(StartupClock, ModelBeginningWithNLooksForNoClockGenerator) {
    IcsBoard board("cjw-865pe", -1, "NXY0803 abc");
    board.ClearTraffic();
    Start();
    EXPECT_EQ(Support.BoardModel, "NXY");
    EXPECT_NE(Support.Mch, nullptr);  // the other families are still searched
    EXPECT_EQ(Support.ClockGen, nullptr);
    EXPECT_TRUE(board.Traffic().empty());  // not one candidate reached the chip
    EXPECT_EQ(Support.WatchdogThread, nullptr);
}

// Default 200.0 (FS 30 on the 865PE board). What is on disk before the start, what the chip then
// runs at and what is on disk after it.
TEST_F(StartupClock, RecoveryOrSafeClock) {
    struct Case {
        const char* why;
        const char* inWatch;
        const char* safeFreq;
        const char* recoverToDef;
        const char* hwDefault;
        double runsAt;
        const char* safeAfter;  // null: the clock read back from the chip
    };
    const Case cases[] = {
        {"recovery 3 MHz below the safe clock", "1", "210", nullptr, "200", 207.0, nullptr},
        {"recovery to the default when asked", "1", "210", "1", "200", 200.0, nullptr},
        {"recovery to the default when 3 below is not above it", "1", "203", nullptr, "200", 200.0,
         nullptr},
        {"a changed default clears the safe clock", "1", "210", nullptr, "133.3", 200.0, nullptr},
        {"no watch pending: the safe clock", "0", "205", nullptr, "200", 205.0, "205"},
        {"nothing stored: the default", nullptr, nullptr, nullptr, nullptr, 200.0, ""},
        // What the utility never stores reads as nothing stored; the file is left as it is.
        {"a stored 0", "0", "0", nullptr, "200", 200.0, "0"},
        {"a negative clock", "0", "-5", nullptr, "200", 200.0, "-5"},
        {"a vanishing clock", "0", "1e-320", nullptr, "200", 200.0, "1e-320"},
        {"not a number", "0", "fast", nullptr, "200", 200.0, "fast"},
        {"below the default in whole MHz", "0", "199.4", nullptr, "200", 200.0, "199.4"},
        {"the default in whole MHz: kept", "0", "199.5", nullptr, "200", 199.5, "199.5"},
        // Beyond what the chip can make: never a clock the utility stored.
        {"past the chip's top clock", "0", "99999999999", nullptr, "200", 200.0, "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UsePrivateSettings();
        WriteSetting("InWatch", c.inWatch);
        WriteSetting("SafeFreq", c.safeFreq);
        WriteSetting("RecoverToDef", c.recoverToDef);
        WriteSetting("HWDefCPUClk", c.hwDefault);
        IcsBoard board("cjw-865pe");
        Start();
        ASSERT_NE(Support.ClockGen, nullptr);
        EXPECT_EQ(Support.DefaultCpuClock, 200.0);
        EXPECT_NEAR(ChipMhz(board), c.runsAt, 0.25);  // N steps of 0.48 MHz at M 13
        EXPECT_NEAR(Support.CpuClock, ChipMhz(board), 0.051);
        EXPECT_EQ(ReadSetting("SafeFreq"),
                  c.safeAfter ? std::string(c.safeAfter) : FloatToStr(Support.CpuClock).str());
        EXPECT_EQ(ReadSetting("HWDefCPUClk"), "200");
        if (c.inWatch && c.inWatch[0] == '1') {
            EXPECT_EQ(InWatchOnDisk(), 0);
        }
        EXPECT_NE(Support.WatchdogThread, nullptr);  // every start programs under a watch
        EXPECT_TRUE(board.Chip().WatchdogArmed());
        Support.Shutdown();
        EXPECT_EQ(InWatchOnDisk(), 0);
        EXPECT_FALSE(board.Chip().WatchdogArmed());
        CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
}

// A stored safe clock past the highest the chip can be programmed to (hzr-875p: default 133.3,
// stable to 139.5) was never stored by the utility: it reads as absent, so the start programs the
// default, and a recovery stores the clock read back from that. The highest clock itself is kept.
TEST_F(StartupClock, ASafeClockPastTheChipsHighestReadsAsAbsent) {
    const std::string nines(5000, '9');
    struct Case {
        const char* why;
        std::string safeFreq;  // "top": the chip's highest clock; "above": a tenth above it
        const char* inWatch;
        bool atTop;  // the chip then runs at its highest clock (else at the default)
    };
    const Case cases[] = {
        {"500", "500", "0", false},
        {"500 with a recovery pending", "500", "1", false},
        {"1e308 with a recovery pending", "1e308", "1", false},
        {"five thousand nines", nines, "0", false},
        {"five thousand nines with a recovery pending", nines, "1", false},
        {"a tenth above the highest clock", "above", "0", false},
        {"the highest clock itself", "top", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UsePrivateSettings();
        IcsBoard board("hzr-875p");
        double top = TopMhz(board.Chip());
        char text[32];
        snprintf(text, sizeof text, "%.1f", top + (c.safeFreq == "above" ? 0.1 : 0.0));
        std::string safeFreq = c.safeFreq == "top" || c.safeFreq == "above" ? text : c.safeFreq;
        WriteSetting("SafeFreq", safeFreq.c_str());
        WriteSetting("HWDefCPUClk", "133.3");
        WriteSetting("InWatch", c.inWatch);
        std::string onDisk = ReadSetting("SafeFreq");
        Start();
        ASSERT_NE(Support.ClockGen, nullptr);
        ASSERT_EQ(Support.DefaultCpuClock, 133.3);
        EXPECT_NEAR(ChipMhz(board), c.atTop ? top : 133.3, 0.3);
        EXPECT_NEAR(Support.CpuClock, ChipMhz(board), 0.051);
        if (c.inWatch[0] == '1') {
            EXPECT_EQ(ReadSetting("SafeFreq"), FloatToStr(Support.CpuClock).str());
            EXPECT_EQ(InWatchOnDisk(), 0);
        } else {
            EXPECT_EQ(ReadSetting("SafeFreq"), onDisk);  // the file is left as it is
        }
        EXPECT_EQ(ReadSetting("HWDefCPUClk"), "133.3");
        End();
    }
}

// A read of the default that goes unanswered once at the start is no new hardware default: the
// stored default and safe clock stay and stand in, and the start programs what they give. With
// no default stored there is nothing to program: the chip keeps its power-on clock and a pending
// recovery waits for the next start. Two families: a W312 on a 100 MHz strap (whose failed read
// would give table entry 0 and 134), an ICS952005 and an ICS950218 (FS 0: 100.2 and 102).
TEST_F(StartupClock, ADefaultThatCouldNotBeReadIsNoNewDefault) {
    struct Case {
        const char* why;
        const char* preset;
        int strap;              // -1: the preset's
        uint8_t missed;         // the command of the default's read
        const char* hwDefault;  // stored before; null: none
        const char* safeFreq;
        const char* inWatch;
        double runsAt;          // 0: the power-on clock, nothing programmed
        const char* safeAfter;  // null: the clock read back
    };
    const Case cases[] = {
        {"W312, the stored safe clock", "acy-kt400", 30, 0x85, "100", "105", "0", 105.0, "105"},
        {"W312, a recovery", "acy-kt400", 30, 0x85, "100", "110", "1", 107.0, nullptr},
        {"ICS952005, the stored safe clock", "jpx-sis650", -1, 0x04, "133.6", "138", "0", 138.0,
         "138"},
        {"ICS950218, a recovery", "hzr-875p", -1, 0x01, "133.3", "137", "1", 134.0, nullptr},
        {"W312, nothing stored", "acy-kt400", 30, 0x85, nullptr, nullptr, "1", 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UsePrivateSettings();
        WriteSetting("HWDefCPUClk", c.hwDefault);
        WriteSetting("SafeFreq", c.safeFreq);
        WriteSetting("InWatch", c.inWatch);
        IcsBoard board(c.preset, c.strap);
        double powerOn = ChipMhz(board);
        board.Bus().SetMissedRead(0xD2, c.missed, 1);
        Start();
        ASSERT_NE(Support.ClockGen, nullptr);
        EXPECT_EQ(Support.DefaultCpuClock, c.hwDefault ? atof(c.hwDefault) : 0.0);
        EXPECT_NEAR(ChipMhz(board), c.runsAt ? c.runsAt : powerOn, 0.35);
        EXPECT_NEAR(Support.CpuClock, ChipMhz(board), 0.051);
        EXPECT_EQ(ReadSetting("HWDefCPUClk"), c.hwDefault ? c.hwDefault : "");
        EXPECT_EQ(ReadSetting("SafeFreq"),
                  c.safeAfter ? std::string(c.safeAfter) : FloatToStr(Support.CpuClock).str());
        if (!c.runsAt) {
            EXPECT_EQ(Support.WatchdogThread, nullptr);
            EXPECT_EQ(InWatchOnDisk(), 1);
            // The Over Clock panel's Reset and the Voltage panel's No go to the default: with
            // none known they must not program the chip's lowest clock.
            EXPECT_FALSE(Support.SetCpuClock(Support.DefaultCpuClock, true));
            EXPECT_NEAR(ChipMhz(board), powerOn, 0.35);
            EXPECT_EQ(Support.WatchdogThread, nullptr);
        } else if (c.inWatch[0] == '1') {
            EXPECT_EQ(InWatchOnDisk(), 0);
        }
        End();
    }
}

// A watchdog thread that a busy machine keeps from arming until after the manager has given up:
// the recovery programs nothing and stores nothing, "InWatch" stays "1" once that thread has
// gone, and the next start recovers.
TEST_F(StartupClock, ARecoveryWhoseWatchDidNotArmIsTriedAgainAtTheNextStart) {
    WriteSetting("InWatch", "1");
    WriteSetting("SafeFreq", "210");
    WriteSetting("HWDefCPUClk", "200");
    {
        IcsBoard board("cjw-865pe");
        WatchProbe* probe = new WatchProbe(board);
        double before = ChipMhz(board);
        probe->HoldNextOtherWrite(DisableWDThread::ArmWaitMs + 1000);
        Start();
        ASSERT_NE(Support.ClockGen, nullptr);
        ASSERT_TRUE(WaitForWatchEnd(5000));
        for (const ChipAccess& w : probe->Writes()) EXPECT_FALSE(w.TouchesPll());
        EXPECT_NEAR(ChipMhz(board), before, 0.01);
        EXPECT_NEAR(Support.CpuClock, before, 0.051) << "the panels show what the chip runs at";
        EXPECT_FALSE(board.Chip().WatchdogArmed());
        EXPECT_EQ(InWatchOnDisk(), 1);
        EXPECT_EQ(ReadSetting("SafeFreq"), "210");
        Support.Shutdown();
        EXPECT_EQ(InWatchOnDisk(), 1);
        CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
    // The machine starts again.
    IcsBoard board("cjw-865pe");
    Start();
    EXPECT_NEAR(ChipMhz(board), 207.0, 0.25);
    EXPECT_TRUE(board.Chip().WatchdogArmed());
    EXPECT_EQ(InWatchOnDisk(), 0);
    EXPECT_EQ(ReadSetting("SafeFreq"), FloatToStr(Support.CpuClock).str());
}

// The recovery's clock read back with a read missed: the clock is taken as programmed, so the
// safe clock still comes down from the one that hung (kept, it would be programmed again at the
// next start).
TEST_F(StartupClock, ARecoveryNotReadBackStoresTheClockItProgrammed) {
    auto pending = [] {
        UsePrivateSettings();
        WriteSetting("InWatch", "1");
        WriteSetting("SafeFreq", "210");
        WriteSetting("HWDefCPUClk", "200");
    };
    // The first read after the recovery's programming (the chip's last write), found on a clean
    // start.
    IcsBoard::ChipRead readBack = {};
    {
        pending();
        IcsBoard board("cjw-865pe");
        board.ClearTraffic();
        Start();
        ASSERT_NEAR(ChipMhz(board), 207.0, 0.25);
        std::vector<IcsBoard::ChipRead> reads = board.Reads();
        size_t beforeWrite = board.Reads(true).size();
        ASSERT_LT(beforeWrite, reads.size());
        readBack = reads[beforeWrite];
        End();
    }
    pending();
    IcsBoard board("cjw-865pe");
    board.Bus().SetMissedRead(board::kClockChipAddress, readBack.command, readBack.nth);
    Start();
    EXPECT_NEAR(ChipMhz(board), 207.0, 0.25);
    EXPECT_EQ(ReadSetting("SafeFreq"), "207");
    EXPECT_EQ(InWatchOnDisk(), 0);
    EXPECT_NEAR(Support.CpuClock, ChipMhz(board), 0.051) << "the start's refresh reads it";
    End();
}

}  // namespace
