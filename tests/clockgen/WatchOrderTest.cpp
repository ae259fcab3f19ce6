// One clock change as the machine sees it, on a VIA board whose SMBus is slow enough that arming
// the watchdog takes longer than the manager's pause: the chip is armed and "InWatch" = "1" is on
// disk before the first PLL write; about ten seconds later "InWatch" = "0" is on disk before the
// watchdog is disarmed.
#include <gtest/gtest.h>
#include <algorithm>

#include "IcsBoard.h"
#include "WatchProbe.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

const uint32_t kSlowSteps = 60;  // status reads before each SMBus step completes (~1 ms each)

TEST(WatchOrder, ArmedBeforeTheClockChangesAndDisarmedAfterTheSettingIsCleared) {
    UsePrivateSettings();
    IcsBoard board("pxe-p4x266e");
    board.FindHub();
    board.FindClockGen();
    ASSERT_NE(Support.ClockGen, nullptr);
    WatchProbe* probe = new WatchProbe(board);
    board.Bus().SetStatusReadsBeforeDone(kSlowSteps);

    DWORD start = GetTickCount();
    Support.SetCpuClock(110.0, true);
    ASSERT_NE(Support.WatchdogThread, nullptr);
    ASSERT_TRUE(WaitForWatchEnd(14000));
    DWORD end = GetTickCount();

    std::vector<ChipAccess> writes = probe->Writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_TRUE(writes[0].LoadsTimer());  // 40 s first, then the arm
    size_t arm = 0, pll = 0, disarm = 0;
    for (size_t i = 0; i < writes.size(); ++i) {
        if (!arm && writes[i].Arms()) arm = i + 1;
        if (!pll && writes[i].TouchesPll()) pll = i + 1;
        if (writes[i].Disarms()) disarm = i + 1;
    }
    ASSERT_TRUE(arm && pll && disarm);
    const ChipAccess& program = writes[pll - 1];
    EXPECT_LT(arm, pll);
    EXPECT_TRUE(program.armedBefore);
    EXPECT_EQ(program.inWatch, 1);
    EXPECT_GT(program.ms - start, 100u);  // the arm took longer than the pause
    // The caller touches the chip only after the arm and the setting, and a pause later.
    std::vector<ChipAccess> accesses = probe->Accesses();
    DWORD caller = GetCurrentThreadId();
    auto first = std::find_if(accesses.begin(), accesses.end(),
                              [caller](const ChipAccess& a) { return a.thread == caller; });
    ASSERT_NE(first, accesses.end());
    EXPECT_TRUE(first->armedBefore);
    EXPECT_EQ(first->inWatch, 1);
    EXPECT_GE(first->ms - writes[arm - 1].ms, 95u);
    const ChipAccess& off = writes[disarm - 1];
    EXPECT_EQ(disarm, writes.size());  // the last thing the thread does
    EXPECT_EQ(off.inWatch, 0);
    DWORD watched = off.ms - writes[arm - 1].ms;
    EXPECT_GE(watched, 9500u);
    EXPECT_LE(watched, 11500u);
    EXPECT_LE(end - start, 13000u);
    EXPECT_NEAR(board.Chip().CpuKHz() / 1000.0, 110.0, 0.2);
    EXPECT_FALSE(board.Chip().WatchdogArmed());
    EXPECT_EQ(InWatchOnDisk(), 0);
    board.Bus().SetStatusReadsBeforeDone(0);
}

}  // namespace
