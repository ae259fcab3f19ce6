// Clock changes that follow each other: a second change five seconds after the first re-arms the
// running thread, which then ends about nine seconds later; changes made at once from several
// threads while the last watch has ended start exactly one new thread and re-arm it.
#include <gtest/gtest.h>
#include <algorithm>
#include <thread>
#include <vector>

#include "IcsBoard.h"
#include "WatchProbe.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

size_t Count(const std::vector<ChipAccess>& writes, bool (ChipAccess::*what)() const) {
    return std::count_if(writes.begin(), writes.end(),
                         [what](const ChipAccess& w) { return (w.*what)(); });
}

class WatchRearm : public ::testing::Test {
protected:
    void SetUp() override {
        UsePrivateSettings();
        board_.FindHub();
        board_.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        probe_ = new WatchProbe(board_);
    }
    IcsBoard board_{"hzk-845"};
    WatchProbe* probe_ = nullptr;
};

TEST_F(WatchRearm, SecondChangeFiveSecondsLaterReArmsTheSameThread) {
    DWORD start = GetTickCount();
    Support.SetCpuClock(105.0, true);
    DisableWDThread* first = Support.WatchdogThread;
    ASSERT_NE(first, nullptr);
    Sleep(5000 - (GetTickCount() - start));
    DWORD second = GetTickCount();
    Support.SetCpuClock(110.0, true);
    EXPECT_EQ(Support.WatchdogThread, first);
    ASSERT_TRUE(WaitForWatchEnd(12000));

    std::vector<ChipAccess> writes = probe_->Writes();
    EXPECT_EQ(Count(writes, &ChipAccess::LoadsTimer), 1u);
    EXPECT_EQ(Count(writes, &ChipAccess::Arms), 2u);     // the start and the re-arm
    EXPECT_EQ(Count(writes, &ChipAccess::Disarms), 2u);  // the re-arm and the end
    auto rearm =
        std::find_if(writes.begin(), writes.end(), [](const ChipAccess& w) { return w.Disarms(); });
    ASSERT_NE(rearm, writes.end());
    EXPECT_LE(rearm->ms - second, 1000u);
    ASSERT_TRUE((rearm + 1)->Arms());
    const ChipAccess& end = writes.back();
    EXPECT_TRUE(end.Disarms());
    EXPECT_EQ(end.inWatch, 0);
    EXPECT_GE(end.ms - second, 8500u);  // nine waits after the re-arm
    EXPECT_LE(end.ms - second, 10500u);
    EXPECT_NEAR(board_.Chip().CpuKHz() / 1000.0, 110.0, 0.2);
}

TEST_F(WatchRearm, ConcurrentChangesAfterTheWatchEndedStartOneThread) {
    Support.SetCpuClock(100.0, true);
    ASSERT_NE(Support.WatchdogThread, nullptr);
    Support.WatchdogThread->Terminate();  // as a finished verification leaves it
    Support.WatchdogThread->WaitFor();
    probe_->Clear();

    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i) callers.emplace_back([i] { Support.SetCpuClock(101.0 + i, true); });
    for (std::thread& caller : callers) caller.join();

    std::vector<ChipAccess> writes = probe_->Writes();
    EXPECT_EQ(Count(writes, &ChipAccess::LoadsTimer), 1u);  // one new thread
    EXPECT_EQ(Count(writes, &ChipAccess::Arms), 4u);        // its arm and three re-arms
    EXPECT_EQ(Count(writes, &ChipAccess::Disarms), 3u);
    EXPECT_EQ(Count(writes, &ChipAccess::TouchesPll), 4u);
    for (const ChipAccess& w : writes) {
        if (w.TouchesPll()) {
            EXPECT_TRUE(w.armedBefore);
            EXPECT_EQ(w.inWatch, 1);
        }
    }
    ASSERT_NE(Support.WatchdogThread, nullptr);
    EXPECT_TRUE(Support.WatchdogThread->Running);
    EXPECT_TRUE(board_.Chip().WatchdogArmed());
}

}  // namespace
