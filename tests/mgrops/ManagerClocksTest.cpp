// The manager's clock and voltage operations over the chips it holds: programming a clock (the
// pause before the chip is touched, nothing without a clock generator), re-reading the clocks,
// the voltage operations' choice of controller, the monitor thread's pause.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ClockGenBoard.h"
#include "PanelStubs.h"
#include "ScratchFolder.h"
#include "hardware/voltage/GpioVoltIo.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "hardware/manager/MSupport.h"
#include "panel/HwMonitorThread.h"

namespace {

// Support is one object shared by every test. The fixture therefore zeroes the clocks before each
// test, and afterwards ends the watchdog thread and clears the chip pointers, clocks and voltages
// so nothing carries into the next test.
class ManagerClocks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Entered());  // the watchdog thread writes "InWatch"
        Support.CpuClock = Support.AgpClock = Support.PciClock = Support.MemClock = 0;
    }
    void TearDown() override {
        Support.EndWatchdogThread();
        Support.ClockGen = nullptr;
        Support.OverclkIo = nullptr;
        Support.GpioVolt = nullptr;
        Support.CpuClock = Support.AgpClock = Support.PciClock = Support.MemClock = 0;
        Support.CoreVoltage = Support.DimmVoltage = 0;
    }

    ScratchFolder folder_;
};

TEST_F(ManagerClocks, SetCpuClockProgramsTheChipUnderTheArmedWatchdog) {
    ClockGenBoard board(&Ich5());
    TestClockGen gen;
    Support.CpuClock = 133.3;

    // With no clock generator set, SetCpuClock returns at once. It programs nothing and starts no
    // watchdog thread, which is why the first call must finish in under 50 ms.
    DWORD start = GetTickCount();
    Support.SetCpuClock(147.0, true);
    EXPECT_TRUE(gen.programmed.empty());  // not the manager's chip yet
    EXPECT_EQ(Support.WatchdogThread, nullptr);
    EXPECT_LT(GetTickCount() - start, 50u);

    // The system tick is too coarse under Wine to time the 100-ms pause before the change.
    Support.ClockGen = &gen;
    auto begun = std::chrono::steady_clock::now();
    Support.SetCpuClock(147.0, true);
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - begun)
                       .count();
    // The chip is programmed exactly once, with 147.0, and the watchdog is already armed at that
    // moment. The 90-ms bound leaves some margin below the 100-ms pause.
    EXPECT_EQ(gen.programmed, std::vector<double>{147.0});
    EXPECT_EQ(gen.armedWhenProgrammed, std::vector<bool>{true});
    EXPECT_GE(elapsed, 90);
    EXPECT_EQ(Support.CpuClock, 133.3);  // the caller reads the clock back
    EXPECT_EQ(board.Chip().unguarded, 0u);
    Support.EndWatchdogThread();
    EXPECT_FALSE(gen.watchdogOn);
    // Once the watchdog ends, the generator's watchdog is off and the board's semaphore is free,
    // so the call leaves nothing held.
    EXPECT_TRUE(ClockGenBoard::SemaphoreFree());
}

TEST_F(ManagerClocks, RefreshClocksReadsWhatIsThere) {
    // The hub's ratio word reads 0: the 865 runs the memory at 133/100 of the FSB.
    ClockGenBoard board(&Ich5());
    TestClockGen gen;
    gen.cpuClock = 100.0;
    Support.ClockGen = &gen;
    // At an FSB of 100.0 the fixed buses come out as 66.7 and 33.3. The ratio word of 0 gives 100
    // × 133 / 100 = 133.0 for the memory.
    Support.RefreshClocks();
    EXPECT_EQ(Support.CpuClock, 100.0);
    EXPECT_EQ(Support.AgpClock, 66.7);
    EXPECT_EQ(Support.PciClock, 33.3);
    EXPECT_EQ(Support.MemClock, 133.0);

    // Without a generator the CPU clock already held is kept as it is, and the memory clock is
    // worked from it: 150 × 133 / 100 = 199.5.
    Support.ClockGen = nullptr;
    Support.CpuClock = 150.0;
    Support.RefreshClocks();
    EXPECT_EQ(Support.CpuClock, 150.0);
    EXPECT_EQ(Support.AgpClock, 66.7);
    EXPECT_EQ(Support.MemClock, 199.5);

    // Without a hub the CPU clock still comes from the generator (133.3). The memory clock keeps
    // its earlier 199.5 rather than becoming 177.3, so it is recomputed only when a hub is
    // present.
    PciMchIo* hub = Support.Mch;
    Support.Mch = nullptr;
    Support.ClockGen = &gen;
    gen.cpuClock = 133.3;
    Support.RefreshClocks();
    EXPECT_EQ(Support.CpuClock, 133.3);
    EXPECT_EQ(Support.MemClock, 199.5);
    // The hub is put back so that later tests in this binary still see it.
    Support.Mch = hub;
}

// Both fakes append to this shared log, and each case clears it, so the log shows which controller
// served a call and in what order.
std::vector<std::string> calls;

// FakeOverclk always reports itself present, returns fixed voltages of 1.525 and 2.6, and logs
// every read, raise and restore under "overclk".
class FakeOverclk : public I2cOverclkIo {
public:
    bool Detect() override { return true; }
    double GetDefaultVcore() override { return 1.5; }
    double GetCurrentVcore() override {
        calls.push_back("overclk vcore");
        return 1.525;
    }
    double GetVdimm() override {
        calls.push_back("overclk vdimm");
        return 2.6;
    }
    void RaiseVcore() override { calls.push_back("overclk raise vcore"); }
    void RaiseVdimm() override { calls.push_back("overclk raise vdimm"); }
    void RestoreVcore() override { calls.push_back("overclk restore vcore"); }
    void RestoreVdimm() override { calls.push_back("overclk restore vdimm"); }
    void SetVcore(double) override {}
    void SetVdimm(double) override {}
};

// FakeGpio mirrors FakeOverclk with different voltages (1.65 and 2.7) and the "gpio" prefix, so a
// wrong choice of controller shows in both the log and the values.
class FakeGpio : public GpioVoltIo {
public:
    void SetVcore(double) override {}
    void SetVdimm(double) override {}
    bool Detect() override { return true; }
    double GetDefaultVcore() override { return 1.5; }
    double GetCurrentVcore() override {
        calls.push_back("gpio vcore");
        return 1.65;
    }
    double GetVdimm() override {
        calls.push_back("gpio vdimm");
        return 2.7;
    }
    void RaiseVcore() override { calls.push_back("gpio raise vcore"); }
    void RaiseVdimm() override { calls.push_back("gpio raise vdimm"); }
    void RestoreVcore() override { calls.push_back("gpio restore vcore"); }
    void RestoreVdimm() override { calls.push_back("gpio restore vdimm"); }
};

TEST_F(ManagerClocks, VoltagesComeFromTheJumperFreeControllerFirst) {
    struct Case {
        bool overclk, gpio;
        const char* source;  // nullptr: no controller, nothing happens
        double core, dimm;
    };
    // When both controllers are present, only the overclock one is used. When neither is present,
    // nothing is logged and both voltages stay at the 0 set before the calls.
    const Case cases[] = {
        {true, false, "overclk", 1.525, 2.6},
        {false, true, "gpio", 1.65, 2.7},
        {true, true, "overclk", 1.525, 2.6},
        {false, false, nullptr, 0, 0},
    };
    FakeOverclk overclk;
    FakeGpio gpio;
    for (const Case& c : cases) {
        Support.OverclkIo = c.overclk ? &overclk : nullptr;
        Support.GpioVolt = c.gpio ? &gpio : nullptr;
        Support.CoreVoltage = Support.DimmVoltage = 0;
        calls.clear();
        // Calling on, then off, then read fixes the expected log order: raise vcore and vdimm,
        // restore both, then the two reads.
        Support.VoltShiftOn();
        Support.VoltShiftOff();
        Support.ReadVoltages();
        std::vector<std::string> expected;
        if (c.source) {
            std::string s = c.source;
            expected = {s + " raise vcore",   s + " raise vdimm", s + " restore vcore",
                        s + " restore vdimm", s + " vcore",       s + " vdimm"};
        }
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(Support.CoreVoltage, c.core);
        EXPECT_EQ(Support.DimmVoltage, c.dimm);
    }
}

// Seen polls the panel stubs' event list up to 200 times, 5 ms apart, which is about one second.
// It is needed because the thread reports its start asynchronously.
bool Seen(const char* event) {
    for (int i = 0; i < 200; ++i) {
        std::vector<std::string> events = PanelStubEvents();
        if (std::find(events.begin(), events.end(), event) != events.end()) return true;
        Sleep(5);
    }
    return false;
}

TEST_F(ManagerClocks, MonitorThreadRunsWhileResumedAndPausesBetweenRounds) {
    // With no monitor thread, resume and suspend must simply do nothing.
    Support.ResumeHwMonitor();  // no thread: nothing to do
    Support.SuspendHwMonitor();

    ClearPanelStubEvents();
    Support.HwMonitorThread = new HwMonitorThread(true);
    Support.ResumeHwMonitor();
    EXPECT_TRUE(Seen("HwMonitorThread started"));
    EXPECT_FALSE(Support.HwMonitorThread->Paused());
    Support.SuspendHwMonitor();
    EXPECT_TRUE(Support.HwMonitorThread->Paused());
    Support.ResumeHwMonitor();
    EXPECT_FALSE(Support.HwMonitorThread->Paused());

    // The thread is terminated and waited for before it is deleted, so it is never destroyed while
    // still running. The pointer is then cleared so later tests find no thread.
    Support.HwMonitorThread->Terminate();
    Support.HwMonitorThread->WaitFor();
    delete Support.HwMonitorThread;
    Support.HwMonitorThread = nullptr;
}

TEST_F(ManagerClocks, MissingRegionResourceGivesNoRegion) {
    // The test executable has no "BackGround" resource of type "RGN", so the loader must return
    // nullptr rather than a region.
    EXPECT_EQ(Support.LoadRegionResource(GetModuleHandleA(nullptr), "BackGround", "RGN"), nullptr);
}

}  // namespace
