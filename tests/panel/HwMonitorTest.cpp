// The Hardware Monitor panel in process on the board's Super I/O chips: the rows its setup fills,
// every board under the section its users keep, the refresh that follows the board, the refresh
// thread that runs only while the panel is open, and a refresh that never holds the chip while it
// waits for the main thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../monitor/MonitorBoard.h"
#include "PanelForms.h"
#include "board/Preset.h"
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

// What the utility reads of each chip: its temperatures, its fans, and whether it measures a
// second core voltage.
struct ChipSensors {
    const char* model;
    int temps, fans;
    bool vcoreB;
};

const ChipSensors kChipSensors[] = {
    {"W83627HF", 2, 2, true}, {"W83697HF", 2, 2, false}, {"IT8712F", 3, 3, true},
    {"IT8705F", 3, 3, true},  {"IT8722F", 3, 3, true},
};

const ChipSensors* SensorsOf(const char* model) {
    for (const ChipSensors& chip : kChipSensors)
        if (model && std::string(model) == chip.model) return &chip;
    return nullptr;
}

// A section as boardctl prints it: the heading's line, then key=value lines, each line ended.
struct Section {
    std::string heading;
    std::map<std::string, std::string> keys;
};

Section Parse(const std::string& text) {
    Section section;
    EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the last line has no end";
    bool first = true;
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (first) {
            first = false;
            bool heading = line.size() > 2 && line.front() == '[' && line.back() == ']';
            EXPECT_TRUE(heading) << "no heading: \"" << line << "\"";
            if (heading) section.heading = line.substr(1, line.size() - 2);
            continue;
        }
        size_t equals = line.find('=');
        EXPECT_TRUE(equals != std::string::npos && equals > 0) << "no key: \"" << line << "\"";
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals);
        EXPECT_EQ(section.keys.count(key), 0u) << key << " twice";
        section.keys[key] = line.substr(equals + 1);
    }
    return section;
}

// The keys a section may hold for the board: the monitor's keys of what its chip reads, the
// GPIO voltage keys where its pins shift the voltages.
std::set<std::string> KeysFor(const board::Preset& preset, const ChipSensors& chip) {
    std::set<std::string> keys = {"VCoreALabel", "VCoreA", "V33",  "V5",  "V12",
                                  "VN12",        "VN5",    "VBAT", "5VSB"};
    if (chip.vcoreB) keys.insert({"VCoreB", "VCoreBLabel"});
    for (int i = 1; i <= chip.temps; ++i) {
        keys.insert("TempSensor" + std::to_string(i));
        keys.insert("TempSensor" + std::to_string(i) + "Label");
    }
    for (int i = 1; i <= chip.fans; ++i) {
        keys.insert("Fan" + std::to_string(i));
        keys.insert("Fan" + std::to_string(i) + "Label");
    }
    if (preset.gpioVoltage)
        keys.insert({"GPIOOverVolt", "GPIOOverVcore", "GPIOOverVdimm", "GPIOOverVcoreList",
                     "GPIOOverVdimmList"});
    return keys;
}

// The read-out screen of the panel's skin begins at x = 18 (tools/skin/design.py).
const int kScreenLeft = 18;
const int kLeftColumnRows = 7;

// Every name inside the screen, and a name of the right column clear of the unit at its left.
void NamesFit(const THwMonitorForm& form) {
    for (int row = 0; row < THwMonitorForm::RowCount; ++row) {
        const TLabel& name = *form.Rows[row].Name;
        if (name.Caption().IsEmpty()) continue;
        std::string caption = name.Caption().c_str();
        EXPECT_GE(name.Left(), kScreenLeft) << "\"" << caption << "\" leaves the screen";
        if (row < kLeftColumnRows) continue;
        const TLabel& unit = *form.Rows[row - kLeftColumnRows].Unit;
        EXPECT_GT(name.Left(), unit.Left() + unit.Width())
            << "\"" << caption << "\" runs into the unit \"" << unit.Caption().c_str() << "\"";
    }
}

// The rows a section asks for, in the panel's order: every temperature the chip reads and every
// fan it reads that the board wires (a fan that turns), each switched on and named, with what the
// board feeds it; then the core voltages and the rails, under their names, to the twelfth row.
struct Asked {
    Strings names, values;
    int fan1Row = -1;
};

Asked RowsAsked(const Section& section, const ChipSensors& chip, board::HwMonitorChip& fed) {
    auto value = [&](const std::string& key) {
        auto found = section.keys.find(key);
        return found == section.keys.end() ? std::string() : found->second;
    };
    auto label = [&](const std::string& key) {
        EXPECT_NE(value(key), "") << "no " << key;
        return value(key);
    };
    Asked asked;
    for (int t = 1; t <= chip.temps; ++t) {
        std::string key = "TempSensor" + std::to_string(t);
        EXPECT_EQ(value(key), "1") << key;
        asked.names.push_back(label(key + "Label"));
        int32_t milliC = fed.Input(board::MonitorInput(board::InputTemp1 + t - 1));
        asked.values.push_back(std::to_string(milliC / 1000));
    }
    for (int f = 1; f <= chip.fans; ++f) {
        std::string key = "Fan" + std::to_string(f);
        int32_t rpm = fed.Input(board::MonitorInput(board::InputFan1 + f - 1));
        EXPECT_EQ(value(key), rpm ? "1" : "") << key << " of a fan at " << rpm << " rpm";
        if (!rpm) continue;
        if (f == 1) asked.fan1Row = static_cast<int>(asked.names.size());
        asked.names.push_back(label(key + "Label"));
        asked.values.push_back(std::to_string(rpm));
    }
    asked.names.push_back(label("VCoreALabel"));
    if (chip.vcoreB) asked.names.push_back(label("VCoreBLabel"));
    for (const char* rail : {"3.3V", "5V", "12V", "-12V", "-5V", "VBAT", "5VSB"})
        asked.names.push_back(rail);
    asked.names.resize(THwMonitorForm::RowCount);
    return asked;
}

// Every board under the section its users keep, as boardctl prints it and the run command adds
// it: headed by the model the utility derives from the board's BIOS identification, shared by
// the boards of one model, no key the chip lacks, the rows it asks for (above) shown under their
// names with what the board feeds, each name fitting the panel; and a fan the board changes (as
// boardctl sensor fan1_rpm changes it) reaches its row.
TEST_F(HwMonitorPanel, EveryBoardShowsItsSensorsUnderItsUsersSection) {
    std::map<std::string, std::string> sectionOfModel;
    auto showsItsSensors = [&](const board::Preset& preset) {
        const ChipSensors* chip = SensorsOf(preset.superIo);
        ASSERT_NE(chip, nullptr) << "a chip the table lacks";
        ASSERT_NE(preset.settings, nullptr) << "no section";
        MonitorBoard board(preset.name, nullptr);
        const std::string model = Support.BoardModel.c_str();
        Section section = Parse(preset.settings);
        EXPECT_EQ(section.heading, model);
        auto first = sectionOfModel.emplace(model, preset.settings);
        EXPECT_EQ(first.first->second, preset.settings) << "another board's section of " << model;
        const std::set<std::string> allowed = KeysFor(preset, *chip);
        for (const auto& key : section.keys)
            EXPECT_EQ(allowed.count(key.first), 1u) << key.first << " is not one of the board's";
        Asked asked = RowsAsked(section, *chip, board.Chip());

        board.KeepUsersSection();
        Find(board);
        std::unique_ptr<THwMonitorForm> panel = MakePanel();
        Shown shown = RowsOf(*panel);
        EXPECT_EQ(shown.names, asked.names);
        EXPECT_EQ(Strings(shown.values.begin(), shown.values.begin() + asked.values.size()),
                  asked.values);
        NamesFit(*panel);

        ASSERT_GE(asked.fan1Row, 0) << "no first fan";
        board::MonitorInput fan1;
        ASSERT_TRUE(board::HwMonitorChip::InputNamed("fan1_rpm", fan1));
        board.Set(fan1, 2700);
        panel->UpdateValues();
        EXPECT_EQ(RowsOf(*panel).values[asked.fan1Row], "2700");
    };
    for (uint32_t i = 0; i < board::PresetCount(); ++i) {
        SCOPED_TRACE(board::PresetAt(i).name);
        showsItsSensors(board::PresetAt(i));
    }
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
