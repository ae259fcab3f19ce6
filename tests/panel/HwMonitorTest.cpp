// The Hardware Monitor panel in process on the board's Super I/O chips: the rows its setup fills,
// the refresh that follows the board, the refresh thread that runs only while the panel is open,
// and a refresh that never holds the chip while it waits for the main thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../monitor/MonitorBoard.h"
#include "PanelForms.h"
#include "classlib/Application.h"
#include "classlib/InitOrder.h"
#include "classlib/Thread.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "panel/HwMonitorThread.h"
#include "panel/HwMonitorUnit.h"
#include "panel/MainUnit.h"
#include "support/ProfileReads.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

using Strings = std::vector<std::string>;

struct Shown {
    Strings names, values, units;
};

Shown RowsOf(const THwMonitorForm& form) {
    Shown shown;
    for (const THwMonitorForm::TRow& row : form.Rows) {
        shown.names.push_back(row.Name->Caption().c_str());
        shown.values.push_back(row.Value->Caption().c_str());
        shown.units.push_back(row.Unit->Caption().c_str());
    }
    return shown;
}

// A panel made as the entry point makes it, on a board whose chip the manager has found.
class HwMonitorPanel : public ::testing::Test {
protected:
    std::unique_ptr<THwMonitorForm> MakePanel() {
        return std::unique_ptr<THwMonitorForm>(new THwMonitorForm(Application));
    }
    void Find(MonitorBoard& board) {
        Support.DetectHwMonitor();
        ASSERT_NE(Support.HwMonitor, nullptr);
        board.ClearTraffic();
    }
    static bool Touched(const Strings& traffic, const std::string& access) {
        for (const std::string& seen : traffic)
            if (seen == access) return true;
        return false;
    }
};

// With all fifteen items enabled the rows take items 1 to 12; -5 V, the battery and 5 V standby
// are never asked for. Names come from the board's section (one temperature has none) or are
// fixed; each value as the chip reads it.
TEST_F(HwMonitorPanel, SetupFillsTwelveRowsWithTheFirstTwelveItems) {
    MonitorBoard board("cjw-865pe", "CJW9XE");
    board.EnableAll();
    for (auto key : {std::make_pair("TempSensor1Label", "System"),
                     {"TempSensor2Label", "CPU"},
                     {"Fan1Label", "CPU Fan"},
                     {"Fan2Label", "Case Fan"},
                     {"Fan3Label", "PSU Fan"},
                     {"VCoreALabel", "Vcore"},
                     {"VCoreBLabel", "Vcore2"}})
        board.Setting(key.first, key.second);
    Find(board);
    std::unique_ptr<THwMonitorForm> panel = MakePanel();
    Shown shown = RowsOf(*panel);
    EXPECT_EQ(shown.names, (Strings{"System", "CPU", "", "CPU Fan", "Case Fan", "PSU Fan", "Vcore",
                                    "Vcore2", "3.3V", "5V", "12V", "-12V"}));
    EXPECT_EQ(shown.units,
              (Strings{"C", "C", "C", "RPM", "RPM", "RPM", "V", "V", "V", "V", "V", "V"}));
    // The board's 38, 52 and 31 degrees, its fans, the ATXP3's 1.5 V and a second core of 1.4 V,
    // the rails it feeds.
    EXPECT_EQ(shown.values, (Strings{"38", "52", "31", "3375", "2250", "1875", "1.5", "1.41",
                                     "3.3", "5.05", "12.1", "-11.87"}));
    Strings traffic = board.Traffic();
    for (const char* never : {"r26", "r27", "r28", "w00:41"})
        EXPECT_FALSE(Touched(traffic, never)) << never;
}

// The defaults show the voltages only: row 0 is core voltage A, under the name its key would
// give (none), and the rows that get no item keep their design captions.
TEST_F(HwMonitorPanel, DefaultsShowTheVoltagesFromRowZero) {
    MonitorBoard board("cjwv-845pe", "CJWV");
    Find(board);
    std::unique_ptr<THwMonitorForm> panel = MakePanel();
    Shown shown = RowsOf(*panel);
    EXPECT_EQ(shown.names,
              (Strings{"", "", "3.3V", "5V", "12V", "-12V", "-5V", "VBAT", "5VSB", "", "", ""}));
    EXPECT_EQ(shown.units, (Strings{"V", "V", "V", "V", "V", "V", "V", "V", "V", "", "", ""}));
    // The ATXP3's 1.55 V on the first core input, the typical 1.5 V on the second.
    EXPECT_EQ(shown.values, (Strings{"1.55", "1.5", "3.3", "5", "11.98", "-12.03", "-5", "3.01",
                                     "4.99", "", "", ""}));
}

TEST_F(HwMonitorPanel, WithoutAMonitorTheDesignStays) {
    std::unique_ptr<THwMonitorForm> panel = MakePanel();
    Shown shown = RowsOf(*panel);
    EXPECT_EQ(shown.names, (Strings{"CPU Temp", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(shown.units, (Strings{"", "", "", "", "", "", "", "", " ", "", "", ""}));
    EXPECT_EQ(shown.values, Strings(12, ""));
    panel->UpdateValues();
    EXPECT_EQ(RowsOf(*panel).values, Strings(12, ""));
}

// A refresh shows what the board feeds the chip now; an item switched off since the setup moves
// the values after it up a row, under the names and units the setup put there.
TEST_F(HwMonitorPanel, RefreshFollowsTheBoardAndTheSettings) {
    MonitorBoard board("cjwv-845pe", "CJWV");
    board.Setting("Fan1", "1");
    board.Setting("Fan2", "1");
    Find(board);
    std::unique_ptr<THwMonitorForm> panel = MakePanel();
    Shown before = RowsOf(*panel);
    EXPECT_EQ(before.values[0], "3375");
    board.Set(board::InputFan1, 2700);
    board.Set(board::InputVCoreA, 1750);
    panel->UpdateValues();
    Shown after = RowsOf(*panel);
    EXPECT_EQ(after.values[0], "2700");
    EXPECT_EQ(after.values[2], "1.74");
    EXPECT_EQ(after.names, before.names);
    EXPECT_EQ(after.units, before.units);

    board.Setting("Fan1", "0");
    panel->UpdateValues();
    Shown moved = RowsOf(*panel);
    EXPECT_EQ(moved.values[0], "2250");  // fan 2 in fan 1's row
    EXPECT_EQ(moved.values[1], "1.74");
    EXPECT_EQ(moved.values[8], "3.01");   // the battery, one row up
    EXPECT_EQ(moved.values[10], "4.99");  // the last row as the refresh before left it
    EXPECT_EQ(moved.names, before.names);
}

// The refresh thread reads the chip itself and hands the labels to the main thread: while it
// waits for the main thread, the main thread's own readings (the GPIO controllers' core voltage)
// find the chip free.
TEST_F(HwMonitorPanel, RefreshHoldsNoChipWhileItWaitsForTheMainThread) {
    MonitorBoard board("cjwv-845pe", "CJWV");
    Find(board);
    std::unique_ptr<THwMonitorForm> panel = MakePanel();
    board.ClearTraffic();
    panel->UpdateValues();
    size_t oneRefresh = board.Traffic().size();
    board.ClearTraffic();
    board.Set(board::InputV12, 11000);
    auto seen = [&] {
        std::lock_guard<std::mutex> hold(board.Board().Lock());
        return board.Traffic().size();
    };

    std::thread refresh([&] { panel->UpdateValues(); });
    for (int i = 0; i < 500 && seen() < oneRefresh; ++i) Sleep(10);
    EXPECT_EQ(seen(), oneRefresh) << "the refresh did not read the chip on its own thread";
    Sleep(100);  // into its wait for the main thread
    EXPECT_EQ(RowsOf(*panel).values[4], "11.98") << "a label changed off the main thread";

    std::future<bool> mainReading = std::async(std::launch::async, [] {
        double volts = 0;
        return Support.HwMonitor->GetVCoreA(volts);
    });
    bool free = mainReading.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    EXPECT_TRUE(free) << "the refresh holds the chip while it waits";
    while (!free &&
           mainReading.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        CheckSynchronize();
    for (int i = 0; i < 500 && RowsOf(*panel).values[4] != "11"; ++i) {
        CheckSynchronize();
        Sleep(10);
    }
    refresh.join();
    EXPECT_EQ(RowsOf(*panel).values[4], "11");
}

// A refresh whose readings are all as the rows show them reads the chip in full (every
// prescribed access of the walk) but leaves the main thread asleep; a refresh with one changed
// reading goes to the main thread and shows it at once.
TEST_F(HwMonitorPanel, RefreshWakesTheMainThreadOnlyForAChangedReading) {
    MonitorBoard board("cjwv-845pe", "CJWV");
    Find(board);
    std::unique_ptr<THwMonitorForm> panel = MakePanel();
    const Strings oneWalk = {"r20", "r21",    "r22", "r23", "r24",    "r25", "r26",
                             "r4E", "w4E:05", "r51", "r4E", "w4E:05", "r50"};
    auto refreshOffTheMainThread = [&] {
        board.ClearTraffic();
        return std::async(std::launch::async, [&] { panel->UpdateValues(); });
    };
    auto serveUntilDone = [](std::future<void>& refresh) {
        while (refresh.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            CheckSynchronize();
    };

    std::future<void> steady = refreshOffTheMainThread();
    EXPECT_EQ(steady.wait_for(std::chrono::seconds(3)), std::future_status::ready)
        << "a refresh of unchanged readings waited for the main thread";
    serveUntilDone(steady);
    EXPECT_EQ(board.Traffic(), oneWalk);

    board.Set(board::InputV12, 11000);
    std::future<void> changed = refreshOffTheMainThread();
    EXPECT_EQ(changed.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "a changed reading did not go to the main thread";
    serveUntilDone(changed);
    EXPECT_EQ(board.Traffic(), oneWalk);
    EXPECT_EQ(RowsOf(*panel).values[4], "11");

    std::future<void> steadyAgain = refreshOffTheMainThread();
    EXPECT_EQ(steadyAgain.wait_for(std::chrono::seconds(3)), std::future_status::ready);
    serveUntilDone(steadyAgain);
    EXPECT_EQ(RowsOf(*panel).values[4], "11");
}

// A refresh reads each reading's enable key once and nothing else of the settings, whether the key
// holds a number, holds text that is not one (which reads as 0: VCoreB's row goes, and VN5 comes
// in as the twelfth), or is absent: the file is read afresh for every reading, and once is enough.
TEST_F(HwMonitorPanel, RefreshReadsEachEnableKeyOnce) {
    MonitorBoard board("cjw-865pe", "CJW9XE");
    board.EnableAll();
    for (auto key : {std::make_pair("VCoreA", "1"), {"VCoreB", "on"}, {"V33", "2"}, {"V12", " 1"}})
        board.Setting(key.first, key.second);
    Find(board);
    std::unique_ptr<THwMonitorForm> panel = MakePanel();
    ProfileReads reads;
    ASSERT_TRUE(reads.Watching());
    panel->UpdateValues();
    EXPECT_EQ(reads.Keys(),
              (Strings{"CJW9XE/TempSensor1", "CJW9XE/TempSensor2", "CJW9XE/TempSensor3",
                       "CJW9XE/Fan1", "CJW9XE/Fan2", "CJW9XE/Fan3", "CJW9XE/VCoreA",
                       "CJW9XE/VCoreB", "CJW9XE/V33", "CJW9XE/V5", "CJW9XE/V12", "CJW9XE/VN12",
                       "CJW9XE/VN5"}));
    EXPECT_EQ(RowsOf(*panel).values[10], "-11.87");
    EXPECT_EQ(RowsOf(*panel).values[11], "-5.01");
}

// The whole utility's windows, with the real refresh thread, as the manager creates it.
class HwMonitorThreadTest : public HwMonitorPanel {
protected:
    void SetUp() override {
        board.reset(new MonitorBoard("cjwv-845pe", "CJWV"));
        board->Setting("Fan1", "1");
        Find(*board);
        CreatePanelForms();
        MainForm->SlideStepWait = [] {};
        Support.HwMonitorThread = new HwMonitorThread(true);
    }
    void TearDown() override {
        DeletePanelForms();  // the close query ends the thread
        delete Support.HwMonitorThread;
        Support.HwMonitorThread = nullptr;
        board.reset();
    }
    // Serves the main-thread synchronisation for about Ms milliseconds, or until Until() holds.
    template <class Condition>
    bool PumpUntil(DWORD Ms, Condition Until) {
        for (DWORD waited = 0; waited < Ms; waited += 10) {
            CheckSynchronize();
            if (Until()) return true;
            Sleep(10);
        }
        return Until();
    }
    std::string Fan1Shown() { return HwMonitorForm->Rows[0].Value->Caption().c_str(); }

    std::unique_ptr<MonitorBoard> board;
};

// Opening resumes the refresh, closing pauses it between two refreshes, opening again resumes it:
// the values follow the board only while the panel is open.
TEST_F(HwMonitorThreadTest, RefreshesOnlyWhileThePanelIsOpen) {
    MainForm->HwMonitorClick(nullptr);
    ASSERT_TRUE(HwMonitorForm->IsOpen);
    board->Set(board::InputFan1, 2700);
    EXPECT_TRUE(PumpUntil(3000, [&] { return Fan1Shown() == "2700"; })) << Fan1Shown();

    MainForm->HwMonitorClick(nullptr);
    ASSERT_FALSE(HwMonitorForm->IsOpen);
    EXPECT_TRUE(Support.HwMonitorThread->Paused());
    PumpUntil(1200, [] { return false; });  // a refresh under way ends
    board->Set(board::InputFan1, 5400);
    EXPECT_FALSE(PumpUntil(2200, [&] { return Fan1Shown() != "2700"; })) << Fan1Shown();

    MainForm->HwMonitorClick(nullptr);
    EXPECT_FALSE(Support.HwMonitorThread->Paused());
    EXPECT_TRUE(PumpUntil(3000, [&] { return Fan1Shown() == "5400"; })) << Fan1Shown();
}

// Exiting without ever opening the panel wakes the thread that never ran; it ends at once, with
// no refresh.
TEST_F(HwMonitorThreadTest, ExitWithoutOpeningEndsTheThreadThatNeverRan) {
    board->ClearTraffic();
    bool canClose = false;
    DWORD started = GetTickCount();
    MainForm->FormCloseQuery(MainForm, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(Support.HwMonitorThread->Finished());
    EXPECT_LT(GetTickCount() - started, 500u);
    EXPECT_TRUE(board->Traffic().empty());
}

}  // namespace
