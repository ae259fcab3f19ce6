// A watchdog thread held back past the manager's wait for its arm, as a busy machine may keep
// it: the clock change programs nothing, and the thread, once it runs, leaves neither the chip
// armed nor "InWatch" other than the change found them; a running watch given up on goes on
// watching the clock it had, and still stops by itself.
#include <gtest/gtest.h>

#include "IcsBoard.h"
#include "WatchProbe.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

// Long enough that only the manager's giving up ends the hold.
const DWORD kHoldMs = DisableWDThread::ArmWaitMs + 20000;

size_t PllWrites(WatchProbe& probe) {
    size_t n = 0;
    for (const ChipAccess& w : probe.Writes()) n += w.TouchesPll();
    return n;
}

class WatchLate : public ::testing::Test {
protected:
    void SetUp() override {
        UsePrivateSettings();
        board_.FindHub();
        board_.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        probe_ = new WatchProbe(board_);
    }
    double ChipMhz() { return board_.Chip().CpuKHz() / 1000.0; }

    IcsBoard board_{"cjw-865pe"};
    WatchProbe* probe_ = nullptr;
};

TEST_F(WatchLate, ANewWatchThatArmsTooLateLeavesTheChipAndTheSettingAsTheyWere) {
    struct Case {
        const char* inWatch;  // on disk before the change
        int after;
    } cases[] = {{"0", 0}, {"1", 1}};  // "1": a recovery still pending
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inWatch);
        Support.EndWatchdogThread();
        WriteSetting("InWatch", c.inWatch);
        probe_->Clear();
        double before = ChipMhz();

        probe_->HoldNextOtherWrite(kHoldMs);
        DWORD start = GetTickCount();
        EXPECT_FALSE(Support.SetCpuClock(before + 7.0, true));
        EXPECT_GE(GetTickCount() - start, DisableWDThread::ArmWaitMs - 50);
        EXPECT_EQ(PllWrites(*probe_), 0u) << "programmed without the watchdog armed";
        EXPECT_FALSE(board_.Chip().WatchdogArmed());
        probe_->Release();

        ASSERT_TRUE(WaitForWatchEnd(5000));
        EXPECT_EQ(PllWrites(*probe_), 0u);
        EXPECT_NEAR(ChipMhz(), before, 0.01);
        EXPECT_FALSE(board_.Chip().WatchdogArmed());
        EXPECT_EQ(InWatchOnDisk(), c.after);
        ASSERT_FALSE(probe_->Writes().empty());
        EXPECT_TRUE(probe_->Writes().front().LoadsTimer()) << "the held arm reached the chip";
        EXPECT_EQ(probe_->Writes().back().inWatch, c.after) << "the setting before the disarm";
    }

    // The next change is watched by a new thread and made.
    double before = ChipMhz();
    EXPECT_TRUE(Support.SetCpuClock(before + 7.0, true));
    EXPECT_NEAR(ChipMhz(), before + 7.0, 0.25);
    EXPECT_TRUE(board_.Chip().WatchdogArmed());
    EXPECT_EQ(InWatchOnDisk(), 1);
}

TEST_F(WatchLate, AReArmThatComesTooLateKeepsTheRunningWatchAsItWas) {
    ASSERT_TRUE(Support.SetCpuClock(205.0, true));
    DisableWDThread* thread = Support.WatchdogThread;
    ASSERT_NE(thread, nullptr);
    double watched = ChipMhz();
    probe_->Clear();

    // As a verification asks it: the watch would be held until it is ended.
    probe_->HoldNextOtherWrite(kHoldMs);
    EXPECT_FALSE(Support.SetCpuClock(210.0, false));
    EXPECT_EQ(PllWrites(*probe_), 0u);
    EXPECT_NEAR(ChipMhz(), watched, 0.01);
    EXPECT_TRUE(board_.Chip().WatchdogArmed()) << "the running watch goes on";
    EXPECT_EQ(InWatchOnDisk(), 1);
    probe_->Release();

    // Still the automatic stop: it ends by itself, the chip disarmed after the setting is cleared.
    ASSERT_TRUE(WaitForWatchEnd(15000));
    EXPECT_EQ(Support.WatchdogThread, thread);
    EXPECT_EQ(PllWrites(*probe_), 0u);
    EXPECT_NEAR(ChipMhz(), watched, 0.01);
    EXPECT_FALSE(board_.Chip().WatchdogArmed());
    EXPECT_EQ(InWatchOnDisk(), 0);
    EXPECT_TRUE(probe_->Writes().back().Disarms());
}

}  // namespace
