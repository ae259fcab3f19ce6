// A change with automatic stop off, as a verification makes it: the watch holds past the ten
// seconds until the thread is asked to terminate, and then ends within about a second, the
// setting cleared before the chip is disarmed.
#include <gtest/gtest.h>

#include "IcsBoard.h"
#include "WatchProbe.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

TEST(WatchHold, AutomaticStopOffHoldsTheWatchUntilTermination) {
    UsePrivateSettings();
    IcsBoard board("cjw-865pe");
    board.FindHub();
    board.FindClockGen();
    ASSERT_NE(Support.ClockGen, nullptr);
    WatchProbe* probe = new WatchProbe(board);

    Support.SetCpuClock(205.0, false);
    ASSERT_NE(Support.WatchdogThread, nullptr);
    EXPECT_FALSE(WaitForWatchEnd(11500));
    EXPECT_TRUE(board.Chip().WatchdogArmed());
    EXPECT_EQ(InWatchOnDisk(), 1);
    EXPECT_TRUE(probe->Writes().back().TouchesPll());  // nothing since the clock change

    DWORD asked = GetTickCount();
    Support.WatchdogThread->Terminate();
    Support.WatchdogThread->WaitFor();
    EXPECT_LE(GetTickCount() - asked, 1300u);
    EXPECT_FALSE(Support.WatchdogThread->Running);
    const ChipAccess& end = probe->Writes().back();
    EXPECT_TRUE(end.Disarms());
    EXPECT_EQ(end.inWatch, 0);
    EXPECT_FALSE(board.Chip().WatchdogArmed());
}

}  // namespace
