// The Over Clock panel in process on the virtual mainboard with its ICS clock chip: the steps as
// the chip sees them (under the armed watchdog, nothing stored), Reset, Recovery, the notice, and
// the warning before a verification with its refusals; the texts of the dialogs whole in their
// boxes. Modal dialogs are answered from a timer of the main thread, as a user would answer them.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PanelDriving.h"
#include "PanelForms.h"
#include "classlib/Application.h"
#include "classlib/Format.h"
#include "classlib/InitOrder.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/manager/MSupport.h"
#include "panel/HwMonitorUnit.h"
#include "panel/InfoUnit.h"
#include "panel/MainUnit.h"
#include "panel/OkDlg.h"
#include "panel/OverClkMsg.h"
#include "panel/OverclockUnit.h"
#include "panel/RecovDlg.h"
#include "panel/StatusForm.h"
#include "panel/VoltUnit.h"
#include "tests/clockgen/IcsBoard.h"
#include "tests/clockgen/WatchProbe.h"
#include "tests/support/ProcessCounts.h"

// The manager object that every test here works through as Support. It is constructed in
// MSupport::Idle at the init priority QV_INIT_SUPPORT, so its place among the prioritized static
// objects is fixed by that priority rather than by link order.
MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

// A relative path, so it depends on the working directory. SetUp deletes this file before each
// test, so StoredKeys sees only what that test itself wrote.
const char kIni[] = ".\\qvpanel.ini";

// The keys of section "Overclock" on disk.
std::vector<std::string> StoredKeys() {
    char keys[4096] = {};
    // With a null key name the call fills the buffer with every key name of the section, each
    // ending in a NUL and the list ending in a second NUL. n counts the characters without that
    // final NUL. A missing file or section gives n == 0, and so an empty vector.
    DWORD n = GetPrivateProfileStringA("Overclock", nullptr, "", keys, sizeof keys, kIni);
    std::vector<std::string> out;
    // Walks the packed names one after another. For example, the buffer "InWatch\0SafeFreq\0\0"
    // with n == 16 yields "InWatch" and then "SafeFreq".
    for (const char* k = keys; k < keys + n && *k; k += strlen(k) + 1) out.push_back(k);
    return out;
}

int ThreadsOfThisProcess() {
    // A thread snapshot lists the threads of every process whatever the process id passed, so the
    // loop below keeps only those owned by this process. -1 is returned when no snapshot can be
    // taken.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

// A jumper-free voltage controller of the test's own: fixed raised levels, and what the panel
// and the settings looked like at each call.
class TestVoltageController : public I2cOverclkIo {
public:
    double core = 1.65, dimm = 2.7;  // raised
    std::vector<std::string> calls;
    std::string safeFreqAtRestore, voltShiftAtRestore, noShowAtRestore, panelClockAtRestore,
        mainClockAtRestore;
    // True only when, at RestoreVcore, the Reset button showed the hourglass and was disabled,
    // that is, while the reset was still in progress.
    bool resetBusyAtRestore = false;  // hourglass, disabled

    bool Detect() override { return true; }
    double GetDefaultVcore() override { return 1.5; }
    double GetCurrentVcore() override {
        calls.push_back("GetCurrentVcore");
        return core;
    }
    double GetVdimm() override {
        calls.push_back("GetVdimm");
        return dimm;
    }
    // The Raise methods put back the same raised levels the fields start with, and the Restore
    // methods drop them to 1.5 and 2.5, the values the Reset test then expects on the voltage
    // panel.
    void RaiseVcore() override { core = 1.65; }
    void RaiseVdimm() override { dimm = 2.7; }
    void RestoreVcore() override {
        calls.push_back("RestoreVcore");
        core = 1.5;
        // Snapshots taken at the moment the core voltage is restored. The Reset test compares them
        // with the state after the reset to show that the clock was set, shown and stored as
        // SafeFreq before any voltage was restored.
        safeFreqAtRestore = ReadSetting("SafeFreq");
        voltShiftAtRestore = ReadSetting("VoltShift");
        noShowAtRestore = ReadSetting("NoShowOverClkMsg");
        panelClockAtRestore = OverclockForm->lblNewCPUClk->Caption().c_str();
        mainClockAtRestore = MainForm->lblCPUClock->Caption().c_str();
        TPanel* reset = OverclockForm->Reset.Button;
        resetBusyAtRestore = reset->Cursor() == crHourGlass && !reset->Enabled();
    }
    void RestoreVdimm() override {
        calls.push_back("RestoreVdimm");
        dimm = 2.5;
    }
    // Setting voltages to a value is not observed by any test here.
    void SetVcore(double) override {}
    void SetVdimm(double) override {}
};

// One call the panel made through its ShowMessageBox hook, kept in order in boxes_.
struct MessageBoxCall {
    std::string text, caption;
    UINT flags;
};

class OverclockPanel : public ::testing::Test {
protected:
    // The forms are created once for the whole suite, so the panel's open state and its widgets
    // carry over from one test to the next. SlideStepWait is replaced by an empty function so that
    // the main form's waits between slide steps cost nothing.
    static void SetUpTestSuite() {
        UsePrivateSettings();
        CreatePanelForms();
        MainForm->SlideStepWait = [] {};
    }

    static void TearDownTestSuite() { DeletePanelForms(); }

    void SetUp() override {
        UsePrivateSettings();
        board_.FindHub();
        board_.FindClockGen();
        // Every test needs the chip's clock generator, so the test stops here if the board offers
        // none. The default and current clocks are then read from the chip.
        ASSERT_NE(Support.ClockGen, nullptr);
        Support.DefaultCpuClock = Support.ClockGen->GetDefaultCpuClock();
        Support.RefreshClocks();
        probe_ = new WatchProbe(board_);
        // Message boxes are recorded and answered IDOK at once, so none of them blocks the test.
        OverclockForm->ShowMessageBox = [this](const AnsiString& Text, const AnsiString& Caption,
                                               UINT Flags) {
            boxes_.push_back({Text.c_str(), Caption.c_str(), Flags});
            return IDOK;
        };
        // Counts how often the panel asks about DirectX 8, so a test can prove that Cancel never
        // got as far as asking.
        OverclockForm->DirectX8Present = [this] {
            ++directXAsked_;
            return directX_;
        };
        OverclockForm->ColorDepth = [this] { return depth_; };
        // Opened only once, by the first test, because the forms outlive each test. The notice is
        // suppressed first so that no modal notice form blocks the opening.
        if (!OverclockForm->IsOpen) {
            Support.SetNoShowOverClkMsg(true);
            MainForm->OverClockClick(nullptr);
        }
        // Deleted after the opening, so whatever the opening or an earlier test stored does not
        // count against this test's checks of the file.
        DeleteFileA(kIni);
    }

    // The hooks capture this fixture, and the voltage controller lives on the Reset test's stack.
    // Clearing them keeps later code from reaching either after it is gone.
    void TearDown() override {
        OverclockForm->ShowMessageBox = nullptr;
        OverclockForm->DirectX8Present = nullptr;
        OverclockForm->ColorDepth = nullptr;
        Support.OverclkIo = nullptr;
        Support.CoreVoltage = Support.DimmVoltage = 0;
    }

    // The panel's warning before a verification: what it said, then the answer.
    struct Warning {
        std::string caption;
        std::vector<std::string> lines;
        // Compared with the memo's lines joined by CRLF, so it shows what the control really holds
        // as text.
        std::string shown;  // the memo's own text
    };
    // The driver's timer fires inside the dialog's modal loop, which the click below starts. It
    // records the caption, the memo's lines and the memo's window text, then presses OK or Cancel,
    // which ends the loop and returns control here. Exactly one dialog must have been answered.
    // The driver's timer dies with the driver when this returns.
    Warning Answer(void (TOverclockForm::*Click)(TObject*), bool Ok) {
        Warning seen;
        ModalDriver driver("TOKBottomDlg", [&](TForm* form) {
            auto* dialog = static_cast<TOKBottomDlg*>(form);
            seen.caption = dialog->Caption().c_str();
            for (int i = 0; i < dialog->Memo1->Lines->Count(); ++i)
                seen.lines.push_back(dialog->Memo1->Lines->Strings(i).c_str());
            char text[2048] = {};
            GetWindowTextA(dialog->Memo1->Handle(), text, sizeof text);
            seen.shown = text;
            Press(Ok ? dialog->OKBtn : dialog->CancelBtn);
        });
        (OverclockForm->*Click)(nullptr);
        EXPECT_EQ(driver.Answered(), 1);
        return seen;
    }

    // Whether a window of that class is still there (a dialog is deleted after its use).
    static bool DialogLeft(const char* WindowClass) {
        // The class name and the found flag travel together through the LPARAM of the enumeration.
        std::pair<const char*, bool> search(WindowClass, false);
        // Looks only at top-level windows of the main thread, which is where the panel's dialogs
        // are created.
        EnumThreadWindows(GetCurrentThreadId(), FindClass, reinterpret_cast<LPARAM>(&search));
        return search.second;
    }
    static BOOL CALLBACK FindClass(HWND Wnd, LPARAM Param) {
        auto* search = reinterpret_cast<std::pair<const char*, bool>*>(Param);
        char name[64] = {};
        GetClassNameA(Wnd, name, sizeof name);
        if (std::string(name) == search->first) search->second = true;
        // Goes on enumerating after a match. The result is the same either way.
        return TRUE;
    }

    // The fixture is built anew for each test, so each test gets a fresh virtual board.
    IcsBoard board_{"hzk-845"};
    WatchProbe* probe_ = nullptr;
    std::vector<MessageBoxCall> boxes_;
    // By default DirectX is present and the colour depth is 32, so a verification's checks pass
    // unless a case changes them.
    bool directX_ = true;
    int directXAsked_ = 0;
    int depth_ = 32;
};

// Each entry points at one image button of the panel and gives its designed name, bounds, hint and
// picture prefix.
TEST_F(OverclockPanel, ButtonsAsDesigned) {
    struct Design {
        const TImageButton TOverclockForm::*Member;
        const char* Name;
        int Left, Top, Width, Height;
        const char* Hint;
        const char* Pictures;
    } designs[] = {
        {&TOverclockForm::DecrMore, "DecrMore", 53, 216, 35, 22, "Decrease CPU Clock by 3 MHz.",
         "DecrMore"},
        {&TOverclockForm::Decr, "Decr", 89, 232, 35, 22, "Decrease CPU Clock by 1 MHz", "Decr"},
        {&TOverclockForm::Incr, "Incr", 129, 232, 35, 22, "Increase CPU Clock by 1 MHz", "Incr"},
        {&TOverclockForm::IncrMore, "IncrMore", 164, 216, 35, 22, "Increase CPU Clock by 3 MHz",
         "IncrMore"},
        {&TOverclockForm::Auto, "Auto", 75, 117, 35, 35, "Auto select the best CPU speed.", "Auto"},
        {&TOverclockForm::Verify, "Verify", 75, 166, 35, 35,
         "Verify current CPU speed and then save the setting if successful.", "Verify"},
        {&TOverclockForm::Recovery, "Recovery", 142, 117, 35, 35, "Select Recovery Options...",
         "Recov"},
        {&TOverclockForm::Reset, "Reset", 142, 166, 35, 35, "Reset to System Default Settings.",
         "Reset"},
    };
    for (const Design& d : designs) {
        const TImageButton& b = OverclockForm->*d.Member;
        EXPECT_EQ(b.Button->Name, d.Name);
        EXPECT_EQ(b.Button->Hint(), d.Hint);
        EXPECT_TRUE(b.Button->ShowHint());
        EXPECT_EQ(b.Button->Cursor(), crHandPoint) << d.Name;
        EXPECT_EQ(b.Button->Left(), d.Left) << d.Name;
        EXPECT_EQ(b.Button->Top(), d.Top) << d.Name;
        EXPECT_EQ(b.Button->Width(), d.Width) << d.Name;
        EXPECT_EQ(b.Button->Height(), d.Height) << d.Name;
        // Each button has three pictures named "img" + prefix + state. For example, the prefix
        // "Recov" gives imgRecovUp, imgRecovDown and imgRecovDisable. Each bitmap must be exactly
        // the button's size, and each picture must be disabled.
        const char* states[] = {"Up", "Down", "Disable"};
        TImage* pictures[] = {b.Up, b.Down, b.Disable};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pictures[i]->Name, AnsiString("img") + d.Pictures + states[i]);
            BITMAP bm = {};
            // GetObjectA returns 0 when the image holds no valid bitmap, and in that case the test
            // stops before the size checks read an empty BITMAP.
            ASSERT_TRUE(GetObjectA(pictures[i]->Bitmap(), sizeof bm, &bm)) << d.Name << states[i];
            EXPECT_EQ(bm.bmWidth, d.Width);
            EXPECT_EQ(bm.bmHeight, d.Height);
            EXPECT_FALSE(pictures[i]->Enabled());
        }
    }
    EXPECT_EQ(OverclockForm->lblNewCPUClk->Hint(), "Current CPU Clock.");
    EXPECT_EQ(OverclockForm->ClientWidth(), 245);
    EXPECT_EQ(OverclockForm->ClientHeight(), 350);
}

// The handlers are called directly rather than through messages, so only the images' swap is
// tested here: a press shows only Down, and a release shows only Up.
TEST_F(OverclockPanel, PressShowsDownReleaseShowsUpDisableNever) {
    const TImageButton* buttons[] = {&OverclockForm->DecrMore, &OverclockForm->Decr,
                                     &OverclockForm->Incr,     &OverclockForm->IncrMore,
                                     &OverclockForm->Auto,     &OverclockForm->Verify,
                                     &OverclockForm->Recovery, &OverclockForm->Reset};
    for (const TImageButton* b : buttons) {
        b->Button->OnMouseDown(b->Button, mbLeft, ssLeft, 5, 5);
        EXPECT_TRUE(b->Down->Visible()) << b->Button->Name.c_str();
        EXPECT_FALSE(b->Up->Visible());
        EXPECT_FALSE(b->Disable->Visible());
        b->Button->OnMouseUp(b->Button, mbLeft, 0, 5, 5);
        EXPECT_TRUE(b->Up->Visible()) << b->Button->Name.c_str();
        EXPECT_FALSE(b->Down->Visible());
        EXPECT_FALSE(b->Disable->Visible());
    }
}

// Each entry is a button and the change in MHz it should make. The net change is +4 +3 -3 -1 = +3,
// so a start of 100 MHz should end near 103.
TEST_F(OverclockPanel, StepsProgramTheChipUnderTheWatchdogFromTheClockReadBackAndStoreNothing) {
    struct Step {
        const TImageButton TOverclockForm::*Member;
        double Mhz;
    } steps[] = {
        {&TOverclockForm::Incr, 1},     {&TOverclockForm::Incr, 1},
        {&TOverclockForm::Incr, 1},     {&TOverclockForm::Incr, 1},
        {&TOverclockForm::IncrMore, 3}, {&TOverclockForm::DecrMore, -3},
        {&TOverclockForm::Decr, -1},
    };
    const double start = Support.CpuClock;
    for (const Step& p : steps) {
        const TImageButton& button = OverclockForm->*p.Member;
        double before = Support.CpuClock;
        probe_->Clear();
        ClickImageButton(button);
        const char* name = button.Button->Name.c_str();
        // The chip reports kHz, so the value is divided by 1000. The panel's clock must be within
        // 0.06 of this value and the step within 0.25 of it, so a clock computed by the panel
        // instead of read back from the chip would show.
        double chip = board_.Chip().CpuKHz() / 1000.0;
        EXPECT_NEAR(chip, before + p.Mhz, 0.25) << name;
        EXPECT_NEAR(Support.CpuClock, chip, 0.06)
            << name << ": the clock is read back from the chip";
        EXPECT_EQ(OverclockForm->lblNewCPUClk->Caption(), FloatToStr(Support.CpuClock));
        EXPECT_EQ(MainForm->lblCPUClock->Caption(), FloatToStr(Support.CpuClock));
        // Every write that touches the PLL must come after the watchdog was armed and while
        // InWatch is 1, and each step must make at least one such write.
        int pllWrites = 0;
        for (const ChipAccess& w : probe_->Writes()) {
            if (!w.TouchesPll()) continue;
            ++pllWrites;
            EXPECT_TRUE(w.armedBefore) << name << ": programmed under the armed watchdog";
            EXPECT_EQ(w.inWatch, 1);
        }
        EXPECT_GE(pllWrites, 1) << name;
        // After the step the button must be usable again, with the hand cursor and the focus.
        EXPECT_TRUE(button.Button->Enabled());
        EXPECT_EQ(button.Button->Cursor(), crHandPoint);
        EXPECT_TRUE(button.Button->Focused()) << name;
    }
    EXPECT_NEAR(Support.CpuClock, start + 4 + 3 - 3 - 1, 0.3);
    // InWatch is the only key a step may leave behind. In particular no SafeFreq is stored.
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"InWatch"}) << "a step stores nothing";
}

// With no clock known (the start could not read one), a step has nothing to step from: it would
// program the chip's lowest clock. The step programs nothing and the panels take the clock the
// chip reads back now.
TEST_F(OverclockPanel, AStepFromNoClockProgramsNothing) {
    double runsAt = board_.Chip().CpuKHz() / 1000.0;
    // Zero stands for a clock that could not be read. Since nothing is written, the chip's value
    // must be exactly the same as before, not merely close to it.
    Support.CpuClock = 0;
    probe_->Clear();
    ClickImageButton(OverclockForm->Incr);

    for (const ChipAccess& w : probe_->Writes()) EXPECT_FALSE(w.TouchesPll());
    EXPECT_EQ(board_.Chip().CpuKHz() / 1000.0, runsAt);
    EXPECT_NEAR(Support.CpuClock, runsAt, 0.06);
    EXPECT_EQ(OverclockForm->lblNewCPUClk->Caption(), FloatToStr(Support.CpuClock));
    EXPECT_TRUE(OverclockForm->Incr.Button->Enabled());
}

// A busy machine keeps the watchdog thread from re-arming until the manager has given up: the
// button programs nothing, stores nothing, and the panels show the clock the chip still runs at.
TEST_F(OverclockPanel, AStepOrResetWhoseWatchDidNotArmChangesNothing) {
    const TImageButton TOverclockForm::*buttons[] = {&TOverclockForm::IncrMore,
                                                     &TOverclockForm::Reset};
    // First moves the clock 3 MHz above the default, so that a Reset would have something to
    // change and the check below can tell whether it did.
    ClickImageButton(OverclockForm->IncrMore);  // a running watch, off the default
    for (const TImageButton TOverclockForm::*member : buttons) {
        const TImageButton& button = OverclockForm->*member;
        SCOPED_TRACE(button.Button->Name.c_str());
        double before = board_.Chip().CpuKHz() / 1000.0;
        ASSERT_GT(before, Support.DefaultCpuClock + 2);
        // Both captions are emptied so that a correct caption afterwards proves the panels were
        // filled in again.
        OverclockForm->lblNewCPUClk->SetCaption("");
        MainForm->lblCPUClock->SetCaption("");
        probe_->Clear();
        // Holds the next other write on the chip for a second longer than the watchdog thread's
        // ArmWaitMs, so the watch does not arm within the time the manager waits.
        probe_->HoldNextOtherWrite(DisableWDThread::ArmWaitMs + 1000);

        ClickImageButton(button);

        for (const ChipAccess& w : probe_->Writes()) EXPECT_FALSE(w.TouchesPll());
        EXPECT_NEAR(board_.Chip().CpuKHz() / 1000.0, before, 0.01);
        EXPECT_NEAR(Support.CpuClock, before, 0.06);
        EXPECT_EQ(OverclockForm->lblNewCPUClk->Caption(), FloatToStr(Support.CpuClock));
        EXPECT_EQ(MainForm->lblCPUClock->Caption(), FloatToStr(Support.CpuClock));
        // ReadSetting gives "" for a key that was never written, because SetUp deleted the file.
        EXPECT_EQ(ReadSetting("SafeFreq"), "") << "a clock not set is not stored as safe";
        EXPECT_TRUE(button.Button->Enabled());
    }
}

TEST_F(OverclockPanel, ResetPutsClockAndVoltagesBackInOrderAndClearsTheSettings) {
    // The controller lives on this stack. TearDown detaches it from Support before it goes.
    TestVoltageController volts;
    Support.OverclkIo = &volts;
    ClickImageButton(OverclockForm->IncrMore);
    ASSERT_GT(Support.CpuClock, Support.DefaultCpuClock + 2);
    // Sets up a state that Reset must undo: the voltage shift on and stored, the raised voltages
    // read and shown (core 1.65), and the notice suppressed.
    Support.VoltShiftOn();
    Support.SetVoltShift(true);
    Support.ReadVoltages();
    VoltForm->SetShiftImages(true);
    VoltForm->ShowVoltages();
    Support.SetNoShowOverClkMsg(true);
    ASSERT_EQ(VoltForm->lblVoltCore->Caption(), "1.65");
    // Cleared so that the order checked below contains only the calls Reset made.
    volts.calls.clear();
    probe_->Clear();

    ClickImageButton(OverclockForm->Reset);

    EXPECT_NEAR(board_.Chip().CpuKHz() / 1000.0, Support.DefaultCpuClock, 0.25);
    for (const ChipAccess& w : probe_->Writes()) {
        if (w.TouchesPll()) {
            EXPECT_TRUE(w.armedBefore);
        }
    }
    AnsiString clock = FloatToStr(Support.CpuClock);
    // Reset stores the default clock it reached as SafeFreq, written the way FloatToStr formats
    // it.
    EXPECT_EQ(ReadSetting("SafeFreq"), clock.c_str());
    // Clock, display and "SafeFreq" come first, then the voltages, then the two settings.
    EXPECT_EQ(volts.calls, (std::vector<std::string>{"RestoreVcore", "RestoreVdimm",
                                                     "GetCurrentVcore", "GetVdimm"}));
    EXPECT_EQ(volts.safeFreqAtRestore, clock.c_str());
    EXPECT_EQ(volts.panelClockAtRestore, clock.c_str());
    EXPECT_EQ(volts.mainClockAtRestore, clock.c_str());
    // Both settings still read "1" at RestoreVcore and "0" afterwards, which proves they are
    // cleared only after the voltages were restored.
    EXPECT_EQ(volts.voltShiftAtRestore, "1");
    EXPECT_EQ(volts.noShowAtRestore, "1");
    EXPECT_TRUE(volts.resetBusyAtRestore);
    EXPECT_EQ(ReadSetting("VoltShift"), "0");
    EXPECT_EQ(ReadSetting("NoShowOverClkMsg"), "0");
    // The voltage panel shows the restored levels, and its shift images show the off state: Yes
    // off and No on.
    EXPECT_EQ(VoltForm->lblVoltCore->Caption(), "1.5");
    EXPECT_EQ(VoltForm->lblVoltDimm->Caption(), "2.5");
    EXPECT_FALSE(VoltForm->imgYesOn->Visible());
    EXPECT_TRUE(VoltForm->imgYesOff->Visible());
    EXPECT_TRUE(VoltForm->imgNoOn->Visible());
    EXPECT_FALSE(VoltForm->imgNoOff->Visible());
    EXPECT_TRUE(OverclockForm->Reset.Button->Enabled());
    EXPECT_EQ(OverclockForm->Reset.Button->Cursor(), crHandPoint);
    EXPECT_TRUE(OverclockForm->Reset.Button->Focused());
}

TEST_F(OverclockPanel, NoticeShowsOnceAndAgainAfterReset) {
    int notices = 0;
    ModalDriver driver("TOverClkMsgForm", [&](TForm* form) {
        ++notices;
        Press(static_cast<TOverClkMsgForm*>(form)->Button1);
    });
    // SetUp opened the panel, so the first call of each pair closes it and the second opens it
    // again.
    auto reopen = [] {
        MainForm->OverClockClick(nullptr);  // closes
        MainForm->OverClockClick(nullptr);  // opens
    };
    Support.SetNoShowOverClkMsg(true);
    reopen();
    EXPECT_EQ(notices, 0);
    // Reset stores NoShowOverClkMsg as "0", so the next opening shows the notice once. Pressing
    // Button1 stores "1" again, so the third opening shows none.
    OverclockForm->ResetClick(nullptr);
    reopen();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(ReadSetting("NoShowOverClkMsg"), "1");
    reopen();
    EXPECT_EQ(notices, 1);
}

TEST_F(OverclockPanel, RecoveryShowsTheStoredChoiceAndStoresEachPickAtOnce) {
    // The first case finds "1" stored, so item 0 is selected, and picking item 1 must store "0".
    // The second finds no key, so item 1 is selected, and picking item 0 must store "1" even when
    // the dialog is closed by its title bar.
    struct Case {
        const char* stored;  // null: absent
        int selected;
        int pick;
        const char* written;
        bool byTitleBar;
    } cases[] = {
        {"1", 0, 1, "0", false},
        {nullptr, 1, 0, "1", true},
    };
    for (const Case& c : cases) {
        WriteSetting("RecoverToDef", c.stored);
        int selected = -1;
        std::string whileOpen;
        ModalDriver driver("TRecoveryDlg", [&](TForm* form) {
            auto* dialog = static_cast<TRecoveryDlg*>(form);
            EXPECT_EQ(dialog->Caption(), "Recovery Options");
            TRadioGroup* group = dialog->RadioGroup1;
            EXPECT_EQ(group->Caption(), " Options Group ");
            // Guards the Controls(c.pick) call below, which needs both option controls to exist.
            if (group->Items->Count() == 2 && group->ControlCount() == 2) {
                EXPECT_EQ(group->Items->Strings(0), "Restore to Hardware Default CPU Clock Value");
                EXPECT_EQ(group->Items->Strings(1),
                          "Restore to the Previous Verified CPU Clock Value");
                selected = group->ItemIndex();
                Press(group->Controls(c.pick));
            } else {
                ADD_FAILURE() << "two options expected";
            }
            // Read while the dialog is still up, so it proves the pick is stored at once and not
            // when the dialog closes.
            whileOpen = ReadSetting("RecoverToDef");
            if (c.byTitleBar) SendMessageA(dialog->Handle(), WM_CLOSE, 0, 0);
            else Press(dialog->Button1);
        });
        ClickImageButton(OverclockForm->Recovery);
        EXPECT_EQ(driver.Answered(), 1);
        EXPECT_EQ(selected, c.selected) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(whileOpen, c.written);
        EXPECT_EQ(ReadSetting("RecoverToDef"), c.written);
        // The dialog's window must be gone after its use.
        EXPECT_FALSE(DialogLeft("TRecoveryDlg"));
    }
}

TEST_F(OverclockPanel, WarningSaysItsSevenLinesAndCancelDoesNothing) {
    struct Case {
        void (TOverclockForm::*Click)(TObject*);
        const char* note;
    } cases[] = {
        {&TOverclockForm::AutoClick,
         "[ Note: For getting the best over clock performance, utility will repeat the testing "
         "loop - Over clock, "
         "Test and Verify until the system hang or fail.Then system will AUTO-REBOOT and "
         "AUTO-RESTORE to a safest "
         "and best performance clock frequency. User don't need to do any operation. ]"},
        {&TOverclockForm::VerifyClick,
         "[ Note: If the system hang or fail in the testing procedures, system will AUTO-REBOOT "
         "and AUTO-RESTORE to "
         "a  more safe clock frequency. User don't need to do any operation. ]"},
    };
    for (const Case& c : cases) {
        int threads = ThreadsOfThisProcess();
        Warning seen = Answer(c.Click, false);
        // The seven lines are: the request to close other applications, the notice about the
        // testing procedures, the note for this button, and the question, with an empty line
        // between each.
        std::vector<std::string> expected = {
            "Before you proceed, please close all other running applications first.",
            "",
            "Utility will launch a series of testing procedures. Please don't do any operations to "
            "interfere the "
            "testing procesures.",
            "",
            c.note,
            "",
            "Do you want to proceed?",
        };
        EXPECT_EQ(seen.caption, "Warning!");
        EXPECT_EQ(seen.lines, expected);
        std::string shown;
        // Joined with CRLF between lines. For example, the lines "a", "" and "b" become
        // "a\r\n\r\nb".
        for (size_t i = 0; i < expected.size(); ++i) shown += (i ? "\r\n" : "") + expected[i];
        EXPECT_EQ(seen.shown, shown);
        // After Cancel, no DirectX question was asked, no box was shown, no thread was added, the
        // dialog was deleted and nothing was stored.
        EXPECT_EQ(directXAsked_, 0);
        EXPECT_TRUE(boxes_.empty());
        EXPECT_LE(ThreadsOfThisProcess(), threads) << "Cancel starts no verification";
        EXPECT_FALSE(DialogLeft("TOKBottomDlg"));
        EXPECT_TRUE(StoredKeys().empty());
    }
}

TEST_F(OverclockPanel, WithoutDirectX8OrBelowHighColourNothingStarts) {
    const char* noDirectX =
        "Testing Program will use DirectX features, so please install DirectX 8.0 or above first!";
    const char* lowColour =
        "Test procedure needs to run under High Color(16 bit color depth) or above. Please change "
        "the current color "
        "depth befor running the testing procedure.";
    struct Case {
        void (TOverclockForm::*Click)(TObject*);
        bool directX;
        int depth;
        const char* text;
    } cases[] = {
        {&TOverclockForm::VerifyClick, false, 8, noDirectX},  // DirectX is asked first
        {&TOverclockForm::VerifyClick, true, 8, lowColour},
        {&TOverclockForm::AutoClick, true, 15, lowColour},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        directX_ = c.directX;
        depth_ = c.depth;
        int threads = ThreadsOfThisProcess();
        Answer(c.Click, true);
        ASSERT_EQ(boxes_.size(), 1u) << c.depth;
        EXPECT_EQ(boxes_[0].text, c.text);
        EXPECT_EQ(boxes_[0].caption, "Warning");
        // 0x40 is MB_ICONINFORMATION alone, with MB_OK as the default button set.
        EXPECT_EQ(boxes_[0].flags, 0x40u);
        EXPECT_LE(ThreadsOfThisProcess(), threads) << "no verification thread";
        EXPECT_FALSE(DialogLeft("TOKBottomDlg"));
        EXPECT_TRUE(StoredKeys().empty());
    }
    HDC screen = GetDC(nullptr);
    // The panel's own GetColorDepth, without the hook, must equal planes times bits per pixel of
    // the screen, for example 1 × 32 = 32.
    int depth = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(OverclockForm->GetColorDepth(), depth);
}

// What of its text a control leaves out, measured with the font its window draws with: a label
// wraps its text in its box, a button or an option shows one line in its box less the glyph.
std::string TextCut(TControl* Control, bool Wraps, int Glyph) {
    HWND wnd = Control->Handle();
    HDC dc = GetDC(wnd);
    // Measures with the font the control's window actually draws with, as returned by WM_GETFONT.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(wnd, WM_GETFONT, 0, 0)));
    int room = Control->Width() - Glyph;
    RECT need = {0, 0, room, 0};
    // DT_CALCRECT only measures. With DT_WORDBREAK the width stays at room unless a single word is
    // wider; with DT_SINGLELINE the right edge grows to the text's full width.
    DrawTextA(dc, Control->Caption().c_str(), -1, &need,
              DT_CALCRECT | DT_EXPANDTABS | (Wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(wnd, dc);
    // For example, a button 75 wide with a glyph of 8 has 67 of room. A text needing 70 × 13 gives
    // "needs 70 x 13, has 67 x 25" when the button is 25 high.
    if (need.right <= room && need.bottom <= Control->Height()) return "";
    return "needs " + std::to_string(need.right) + " x " + std::to_string(need.bottom) + ", has " +
           std::to_string(room) + " x " + std::to_string(Control->Height());
}

TEST_F(OverclockPanel, DialogsShowTheirTextsWhole) {
    TOverClkMsgForm notice(MainForm);
    TRecoveryDlg recovery(OverclockForm);
    TOKBottomDlg warning(OverclockForm);
    TStatusMsgForm testing(MainForm);
    // A push button's face keeps its frame and a little air on each side, an option its circle
    // and the gap after it, and the group's caption stands 8 pixels inside its frame.
    const int face = 4 * GetSystemMetrics(SM_CXEDGE);
    const int circle = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    TRadioGroup* options = recovery.RadioGroup1;
    // The option controls are indexed by position below, so both must exist.
    ASSERT_EQ(options->ControlCount(), 2);
    struct Box {
        const char* name;
        TControl* control;
        bool wraps;
        int glyph;
    } boxes[] = {
        {"notice Label1", notice.Label1, true, 0},
        {"notice Label2", notice.Label2, true, 0},
        {"notice Label3", notice.Label3, true, 0},
        {"notice Label4", notice.Label4, true, 0},
        {"notice Button1", notice.Button1, false, face},
        {"recovery Label1", recovery.Label1, true, 0},
        {"recovery group", options, false, 2 * 8},
        {"recovery item 0", options->Controls(0), false, circle},
        {"recovery item 1", options->Controls(1), false, circle},
        {"recovery Button1", recovery.Button1, false, face},
        {"warning OKBtn", warning.OKBtn, false, face},
        {"warning CancelBtn", warning.CancelBtn, false, face},
        {"testing Label1", testing.Label1, true, 0},
        {"testing Label2", testing.Label2, true, 0},
        {"testing BtnCancel", testing.BtnCancel, false, face},
    };
    for (const Box& b : boxes) EXPECT_EQ(TextCut(b.control, b.wraps, b.glyph), "") << b.name;
}

TEST_F(OverclockPanel, ClosingThePanelAsksTheMainWindowToClose) {
    int asked = 0;
    TCloseQueryEvent query = MainForm->OnCloseQuery;
    // Counts the question and refuses it, so the main window stays open for the tests that follow.
    MainForm->OnCloseQuery = [&](TObject*, bool& can) {
        ++asked;
        can = false;
    };
    TCloseAction action = caHide;
    ASSERT_TRUE(OverclockForm->OnClose);
    OverclockForm->OnClose(OverclockForm, action);
    // The main form's own handler is put back before the check, so later tests see it again.
    MainForm->OnCloseQuery = query;
    EXPECT_EQ(asked, 1);
}

// The counts themselves first: a test of flat counts proves nothing with a count that stands still.
TEST_F(OverclockPanel, ManyStepsLeaveNoHandleOrGdiObjectBehind) {
    long handles = OwnKernelHandles(), gdi = OwnGdiObjects();
    ASSERT_GT(handles, 0);
    ASSERT_GT(gdi, 0);
    // One new event and one new brush must each raise their count by exactly one. This shows that
    // the counters really move, before flat counts are trusted.
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(OwnKernelHandles(), handles + 1);
    EXPECT_EQ(OwnGdiObjects(), gdi + 1);
    CloseHandle(event);
    DeleteObject(brush);

    // The first steps make what lives as long as the panel (the watchdog's thread among them).
    // A lock that a thread once had to wait for keeps a kernel event until it goes: these steps
    // meet clock changes of another thread, so that the locks of a step have all been waited on
    // before the count is taken.
    const TImageButton* buttons[] = {&OverclockForm->Incr, &OverclockForm->Decr,
                                     &OverclockForm->IncrMore, &OverclockForm->DecrMore};
    const double start = Support.CpuClock;
    std::atomic<bool> stepping{true};
    // Sets the clock from another thread during the warm-up steps, so the locks of a step are
    // contended and make their events before the baseline is taken.
    std::thread other([&] {
        while (stepping) Support.SetCpuClock(start, true);
    });
    for (int i = 0; i < 3; ++i)
        for (const TImageButton* b : buttons) ClickImageButton(*b);
    stepping = false;
    other.join();
    // After the other thread has stopped, the chip is set back to the start clock and the panel's
    // clock is re-read, so the measured rounds begin from a known clock.
    ASSERT_TRUE(Support.SetCpuClock(start, true));
    Support.RefreshClocks();
    handles = OwnKernelHandles(), gdi = OwnGdiObjects();
    probe_->Clear();
    // Each round makes +1 -1 +3 -3 = 0 MHz, so after 10 rounds, that is 40 steps, the clock should
    // be back at start within 0.3.
    const int rounds = 10;
    for (int i = 0; i < rounds; ++i)
        for (const TImageButton* b : buttons) ClickImageButton(*b);
    int pllWrites = 0;
    for (const ChipAccess& w : probe_->Writes()) pllWrites += w.TouchesPll();
    EXPECT_GE(pllWrites, rounds * 4) << "every step programmed the chip";
    EXPECT_NEAR(Support.CpuClock, start, 0.3);
    // The watchdog's thread of the last steps holds a handle until it has ended, which on a busy
    // machine can be long after its ten seconds; once it has, a count still higher after a few
    // seconds more is a handle left behind.
    ASSERT_TRUE(WaitForWatchEnd(120000)) << "the watch of the last step never ended";
    long now = OwnKernelHandles();
    // Polls for up to 5 seconds after the watch has ended, because the thread's handle can go a
    // little later. A count still above the baseline after that means a handle was left behind.
    for (DWORD begin = GetTickCount(); now != handles && GetTickCount() - begin < 5000;) {
        Sleep(50);
        now = OwnKernelHandles();
    }
    EXPECT_EQ(now, handles);
    EXPECT_EQ(OwnGdiObjects(), gdi);
}

}  // namespace
