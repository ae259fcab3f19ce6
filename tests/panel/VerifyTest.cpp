// Verification passes in process on the virtual board's ICS clock chip, with a stand-in for the
// three test programs: the order of a pass on the wire, Cancel, the single verification's result,
// the automatic search, a pass whose programs do not run to the end, and a close of the utility
// during a verification or just before its clock changes. The pass's waits run on the test's
// clock; the chip's clock and watchdog are read off the board at each of them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "PanelForms.h"
#include "StandInPrograms.h"
#include "classlib/Application.h"
#include "classlib/Format.h"
#include "classlib/InitOrder.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/clockgen/ICS950218Io.h"
#include "hardware/manager/MSupport.h"
#include "panel/AutoVerifyThread.h"
#include "panel/HwMonitorUnit.h"
#include "panel/InfoUnit.h"
#include "panel/MainUnit.h"
#include "panel/OverclockUnit.h"
#include "panel/SingleVerifyThread.h"
#include "panel/StatusForm.h"
#include "panel/VerifySysThread.h"
#include "panel/VoltUnit.h"
#include "tests/clockgen/IcsBoard.h"
#include "tests/clockgen/WatchProbe.h"
#include "tests/mgrops/ScratchFolder.h"
#include "tests/support/ServeMessages.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

// How long the stand-in wait lets programs end for real before it says the bound was reached.
const DWORD kRealWaitMs = 4000;
// A verification that has not ended after this long has hung.
const DWORD kRunLimitMs = 90000;
// How long a watch's arm held on the wire waits for the test to release it.
const DWORD kHoldLimitMs = 10000;
// How long a verification given up on may take to end once its waits no longer wait.
const DWORD kEndLimitMs = 30000;

// What the test sees when the pass begins one of its waits.
struct Sample {
    DWORD asked;        // the sleep's or the wait bound's milliseconds
    bool wait;          // the wait for the programs' end (else a sleep)
    uint32_t cpuKHz;    // the chip's CPU output
    bool armed;         // the chip's watchdog
    int inWatch;        // on disk
    bool windowShown;   // "Testing..."
    bool inputBlocked;  // the main window and the Over Clock, Voltage and About panels disabled
    int programs;       // stand-in programs running
    std::string safeFreq;
    std::string panelClock;  // the Over Clock panel's clock label
};

HWND StatusWindow() { return FindWindowA("TStatusMsgForm", "Testing..."); }

// The window's Cancel button, pressed on the main thread as the user would.
void PressCancel() {
    TThread::Synchronize(nullptr, [] {
        auto* form = dynamic_cast<TStatusMsgForm*>(TControl::FromHandle(StatusWindow()));
        ASSERT_NE(form, nullptr) << "no Testing... window to cancel";
        form->BtnCancel->Click();
    });
}

struct ResultShown {
    std::string text, caption;
    UINT flags;
};

// The pass's clock and what the pass met at its waits. The pass thread writes, the test reads
// after the verification has ended.
struct PassWatch {
    IcsBoard* board = nullptr;
    uint32_t now = 0;
    uint32_t cancelAt = 0;  // pass clock at which Cancel is pressed (0: never)
    int cancelAtWait = 0;   // press Cancel at the start of this wait for the programs (1-based)
    int waitsSeen = 0;
    int windowsExpected = 3;  // the programs' windows that come up
    std::vector<Sample> samples;
    std::vector<DWORD> waitResults;
    std::vector<DWORD> waitCounts;  // programs waited for
    std::vector<ResultShown> results;
    std::mutex lock;
    std::atomic<bool> givenUp{false};  // the test ends the verification: its waits answer at once

    // For the next case of a table: what the verification before met is forgotten, its clock
    // starts again.
    void Restart() {
        samples.clear();
        results.clear();
        waitResults.clear();
        waitCounts.clear();
        now = 0;
        waitsSeen = 0;
    }

    void Note(DWORD asked, bool wait) {
        Sample s;
        s.asked = asked;
        s.wait = wait;
        {
            std::lock_guard<std::mutex> hold(board->Board().Lock());
            s.cpuKHz = board->Chip().CpuKHz();
            s.armed = board->Chip().WatchdogArmed();
        }
        s.inWatch = InWatchOnDisk();
        HWND status = StatusWindow();
        s.windowShown = status && IsWindowVisible(status);
        s.inputBlocked =
            !IsWindowEnabled(MainForm->Handle()) && !IsWindowEnabled(OverclockForm->Handle()) &&
            !IsWindowEnabled(VoltForm->Handle()) && !IsWindowEnabled(InfoForm->Handle());
        s.programs = RunningPrograms();
        s.safeFreq = ReadSetting("SafeFreq");
        TThread::Synchronize(
            nullptr, [&s] { s.panelClock = OverclockForm->lblNewCPUClk->Caption().c_str(); });
        std::lock_guard<std::mutex> hold(lock);
        samples.push_back(s);
    }

    void Sleep(DWORD ms) {
        if (givenUp) throw std::runtime_error("the test gave up on the verification");
        // The settling time is for the programs to come up: on the test clock they are given it.
        for (DWORD start = GetTickCount(); ms == VerifySystem::SettleMs &&
                                           ProgramWindows() < windowsExpected &&
                                           GetTickCount() - start < kRealWaitMs;)
            ::Sleep(20);
        Note(ms, false);
        uint32_t from = now;
        now += ms;
        if (cancelAt && from < cancelAt && cancelAt <= now) PressCancel();
    }

    DWORD Wait(DWORD count, const HANDLE* processes, DWORD bound) {
        if (givenUp) return WaitForMultipleObjects(count, processes, TRUE, 0);
        Note(bound, true);
        if (++waitsSeen == cancelAtWait) PressCancel();
        DWORD result = WaitForMultipleObjects(count, processes, TRUE, std::min(bound, kRealWaitMs));
        if (result == WAIT_TIMEOUT) now += bound;
        std::lock_guard<std::mutex> hold(lock);
        waitResults.push_back(result);
        waitCounts.push_back(count);
        return result;
    }

    std::string Describe() {
        std::string text;
        for (const Sample& s : samples)
            text += (s.wait ? " wait " : " sleep ") + std::to_string(s.asked) + "@" +
                    std::to_string(s.cpuKHz) + (s.armed ? "A" : "-") + " safe=" + s.safeFreq + "\n";
        return text;
    }

    // The samples of each pass that ran its programs, from its first sleep on.
    std::vector<std::vector<Sample>> Passes() {
        std::vector<std::vector<Sample>> passes;
        for (const Sample& s : samples) {
            if (!s.wait && s.asked == VerifySystem::SettleMs) passes.emplace_back();
            if (!passes.empty()) passes.back().push_back(s);
        }
        return passes;
    }
};

PassWatch* watch = nullptr;

// The board's clock generator, programmed over the wire, reading back exactly the clock it was
// last given (the chip's PLL itself comes only within about 0.1 MHz).
class ExactReadBack : public ICS950218Io {
public:
    double GetCpuClock() override { return last ? last : ICS950218Io::GetCpuClock(); }
    void SetCpuClock(double mhz) override {
        last = mhz;
        ICS950218Io::SetCpuClock(mhz);
    }

private:
    double last = 0;
};

// A top-level window of the test's own titled like a test program: it must get no close request.
struct ForeignWindow {
    static int closes;
    HWND wnd;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return DefWindowProcA(w, m, wp, lp);
    }
    explicit ForeignWindow(const char* title) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QvForeignTestWindow";
        RegisterClassA(&wc);
        closes = 0;
        // On top of everything, so that a search by title alone meets it first.
        wnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, title,
                              WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 400, 200, 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
    }
    ~ForeignWindow() { DestroyWindow(wnd); }
};
int ForeignWindow::closes = 0;

// The utility asked to close while a verification runs, as the main window's close request runs
// its close query; from then on the close is only counted, so that the suite's window lives on.
struct CloseRequest {
    static int asked;
    static bool deferred;
    static void Reset() {
        asked = 0;
        deferred = false;
    }
    static void Make() {  // main thread
        bool can = true;
        MainForm->FormCloseQuery(MainForm, can);
        deferred = !can;
        MainForm->OnCloseQuery = [](TObject*, bool& close) {
            ++asked;
            close = false;
        };
    }
    static void MakeFromPass() {
        TThread::Synchronize(nullptr, [] { Make(); });
    }
    static void CALLBACK MakeOnTimer(HWND, UINT, UINT_PTR Id, DWORD) {
        KillTimer(nullptr, Id);
        Make();
    }
    // Serves the messages until the close put off has been made (posted when the verification
    // ended), for a while; then the close query is the window's own again.
    static void AwaitMade() {
        ServeUntil([] { return asked > 0; }, 2000);
        MainForm->OnCloseQuery = [](TObject* s, bool& can) { MainForm->FormCloseQuery(s, can); };
    }
};
int CloseRequest::asked = 0;
bool CloseRequest::deferred = false;

class VerifyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new ScratchFolder;
        NoteOlderProcesses();
        realPassSleep = VerifySystem::PassSleep;
        CreatePanelForms();
    }

    static void TearDownTestSuite() {
        DeletePanelForms();
        delete folder;
    }

    void SetUp() override {
        DeleteFileA(".\\qvpanel.ini");
        ASSERT_TRUE(PutStandIns());
        SetEnvironmentVariableA("QV_TESTPROG_IGNORE_CLOSE", nullptr);
        SetEnvironmentVariableA("QV_TESTPROG_NO_WINDOW", nullptr);
        board = new IcsBoard("hzr-875p");
        board->FindHub();
        board->FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        probe = new WatchProbe(*board);
        Support.DefaultCpuClock = Support.ClockGen->GetDefaultCpuClock();
        Support.CpuClock = Support.DefaultCpuClock;

        watch = new PassWatch;
        watch->board = board;
        VerifySystem::PassSleep = [](VerifySystem&, DWORD ms) { watch->Sleep(ms); };
        VerifySystem::WaitForPrograms = [](DWORD n, const HANDLE* h, DWORD bound) {
            return watch->Wait(n, h, bound);
        };
        SingleVerifyThread::ResultBox = [](const AnsiString& text, const AnsiString& caption,
                                           UINT flags) {
            watch->results.push_back({text.c_str(), caption.c_str(), flags});
            return IDOK;
        };
        // The Over Clock panel is open (Verify is on it), About too; Voltage is closed.
        MainForm->SetEnabled(true);
        OverclockForm->SetEnabled(true);
        InfoForm->SetEnabled(true);
        VoltForm->SetEnabled(false);
    }

    void TearDown() override {
        EndVerification();
        delete board;  // ends the watchdog thread first
        board = nullptr;
        delete watch;
        watch = nullptr;
        RemoveStandIns();
    }

    // Serves the verification's main-thread calls until it has ended or limitMs have passed.
    static bool ServeUntilEnded(DWORD limitMs) {
        return ServeUntil([] { return MainForm->RunningVerifications() == 0; }, limitMs);
    }

    // Runs a verification thread made by Create to its end, serving its main-thread calls.
    template <class Create>
    void Run(Create create) {
        create();
        ASSERT_TRUE(ServeUntilEnded(kRunLimitMs)) << "the verification did not end";
    }

    // A verification that a test gave up on still calls the hooks and reads the board that the
    // tear-down frees: it is ended first, its next sleep breaking the pass off and its wait for
    // the programs answering at once. One that does not end even so would use them freed, or hold
    // the suite to its time-out: the programs it started are ended, and the test program with them.
    static void EndVerification() {
        if (MainForm->RunningVerifications() == 0) return;
        watch->givenUp = true;
        if (ServeUntilEnded(kEndLimitMs)) return;
        EndStandIns();
        fprintf(stderr, "A verification did not end; the test program ends here.\n");
        fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    void RunSingle() {
        Run([] { new SingleVerifyThread(false); });
    }
    void RunAuto() {
        Run([] { new AutoVerifyThread(false); });
    }

    uint32_t ChipKHz() { return board->ChipKHz(); }
    bool ChipArmed() { return board->ChipArmed(); }
    // The chip's CPU output after each clock programming.
    std::vector<uint32_t> Programmed() {
        std::vector<uint32_t> clocks;
        for (const ChipAccess& a : probe->Writes())
            if (a.TouchesPll()) clocks.push_back(a.cpuKHz);
        return clocks;
    }
    // The chip's PLL comes within about 0.2 MHz of a clock asked for.
    static void ExpectClock(uint32_t khz, double mhz) { EXPECT_NEAR(khz / 1000.0, mhz, 0.25); }

    // After a pass that did not store: the clock under test without a watch, the panels usable.
    void ExpectWatchEndedAt(double mhz) {
        ExpectClock(ChipKHz(), mhz);
        EXPECT_FALSE(ChipArmed());
        EXPECT_EQ(InWatchOnDisk(), 0);
        EXPECT_EQ(RunningPrograms(), 0);
        EXPECT_EQ(StatusWindow(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
        EXPECT_TRUE(IsWindowEnabled(OverclockForm->Handle()));
        EXPECT_TRUE(IsWindowEnabled(InfoForm->Handle()));
        EXPECT_FALSE(IsWindowEnabled(VoltForm->Handle()));
    }

    // The one "Result" box of a single verification.
    static void ExpectResult(const char* text, UINT flags) {
        ASSERT_EQ(watch->results.size(), 1u);
        EXPECT_EQ(watch->results[0].text, text);
        EXPECT_EQ(watch->results[0].caption, "Result");
        EXPECT_EQ(watch->results[0].flags, flags);
    }
    static constexpr const char* kFailed =
        "Verification failed: the test programs did not run to the end.";

    static ScratchFolder* folder;
    static std::function<void(VerifySystem&, DWORD)> realPassSleep;  // the pass's own
    IcsBoard* board = nullptr;
    WatchProbe* probe = nullptr;
};
ScratchFolder* VerifyTest::folder = nullptr;
std::function<void(VerifySystem&, DWORD)> VerifyTest::realPassSleep;

TEST_F(VerifyTest, TestingWindowDesignAndItsCancelKeys) {
    VerifySystem pass(true);  // never started
    TStatusMsgForm form(MainForm);
    form.VerifyThread = &pass;
    form.Show();
    RECT r;
    GetWindowRect(form.Handle(), &r);
    EXPECT_EQ(r.right - r.left, 310);
    EXPECT_EQ(r.bottom - r.top, 227);
    EXPECT_EQ((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_EQ(form.Caption(), "Testing...");
    LONG style = GetWindowLongA(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_SYSMENU);
    EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(form.BtnCancel->Caption(), "&Cancel");
    // Enter and Esc both press Cancel.
    for (int key : {VK_ESCAPE, VK_RETURN}) {
        pass.Cancelled = false;
        EXPECT_TRUE(form.DialogKey(key));
        EXPECT_TRUE(pass.Cancelled) << key;
    }
}

TEST_F(VerifyTest, PassHoldsTheWatchOverTheProgramsThenStoresTheClock) {
    ForeignWindow foreign("Testing Program");
    Support.CpuClock = 137.0;  // the clock under test, set by a step before
    RunSingle();

    // Default first, then the clock under test, each under the watch.
    std::vector<uint32_t> programmed = Programmed();
    ASSERT_EQ(programmed.size(), 2u);
    ExpectClock(programmed[0], Support.DefaultCpuClock);
    ExpectClock(programmed[1], 137.0);
    for (const ChipAccess& a : probe->Writes())
        if (a.TouchesPll()) {
            EXPECT_TRUE(a.armedBefore);
        }

    const std::vector<Sample>& s = watch->samples;
    ASSERT_EQ(s.size(), 12u);  // 4 s, ten times 1 s, the wait
    EXPECT_EQ(s[0].asked, 4000u);
    EXPECT_FALSE(s[0].windowShown);
    for (size_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(s[i].asked, 1000u) << i;
        EXPECT_TRUE(s[i].windowShown) << i;
    }
    EXPECT_TRUE(s[11].wait);
    EXPECT_EQ(s[11].asked, 15000u);
    for (const Sample& x : s) {
        ExpectClock(x.cpuKHz, 137.0);
        EXPECT_TRUE(x.armed);  // held from the start to the end of the programs
        EXPECT_EQ(x.inWatch, 1);
        EXPECT_TRUE(x.inputBlocked);
        if (!x.wait) {
            EXPECT_EQ(x.programs, 3);
        }
        EXPECT_EQ(x.safeFreq, "");
    }
    EXPECT_EQ(watch->waitCounts, std::vector<DWORD>{3});
    ASSERT_EQ(watch->waitResults.size(), 1u);
    EXPECT_LT(watch->waitResults[0], DWORD(WAIT_OBJECT_0 + 3))
        << "all three ended on their close request";
    EXPECT_EQ(ForeignWindow::closes, 0) << "a window of another process got the close request";

    EXPECT_EQ(ReadSetting("SafeFreq"), "137");
    ExpectResult("Current CPU clock has been verified successfully!", MB_OK | MB_ICONINFORMATION);
    ExpectWatchEndedAt(137.0);
    EXPECT_TRUE(probe->Writes().back().Disarms());
    EXPECT_EQ(probe->Writes().back().inWatch, 0)
        << "the setting is cleared before the chip is disarmed";
}

// A busy machine keeps the watchdog thread from arming until the pass has given up on it: the
// pass tests nothing, programs nothing and stores nothing, says so, and the panel shows the clock
// read back, the one the chip still runs at.
TEST_F(VerifyTest, APassWhoseWatchDidNotArmFailsAndProgramsNothing) {
    ASSERT_TRUE(Support.SetCpuClock(Support.DefaultCpuClock + 6.0, true));
    Support.EndWatchdogThread();
    uint32_t runsAt = ChipKHz();
    probe->Clear();
    probe->HoldNextOtherWrite(DisableWDThread::ArmWaitMs + 1000);
    Support.CpuClock = 139.0;
    OverclockForm->lblNewCPUClk->SetCaption("139");
    RunSingle();

    EXPECT_TRUE(Programmed().empty());
    EXPECT_EQ(ChipKHz(), runsAt);
    EXPECT_NEAR(Support.CpuClock, runsAt / 1000.0, 0.06);
    EXPECT_EQ(OverclockForm->lblNewCPUClk->Caption(), FloatToStr(Support.CpuClock));
    EXPECT_TRUE(watch->samples.empty()) << "no program started, no wait";
    EXPECT_EQ(ReadSetting("SafeFreq"), "");
    ExpectResult("Verification failed: the clock could not be set under the watchdog.",
                 MB_OK | MB_ICONWARNING);
    EXPECT_FALSE(ChipArmed());
    EXPECT_EQ(InWatchOnDisk(), 0);
    EXPECT_EQ(RunningPrograms(), 0);
    EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
}

// With no clock known (the start could not read one), the search has nothing to step from: its
// first step would program the chip's lowest clock.
TEST_F(VerifyTest, NoSearchStartsFromNoClock) {
    uint32_t runsAt = ChipKHz();
    probe->Clear();
    Support.CpuClock = 0;
    RunAuto();

    EXPECT_TRUE(Programmed().empty());
    EXPECT_EQ(ChipKHz(), runsAt);
    EXPECT_TRUE(watch->samples.empty()) << "no pass ran";
    EXPECT_EQ(ReadSetting("SafeFreq"), "");
    EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
    EXPECT_TRUE(IsWindowEnabled(OverclockForm->Handle()));
}

TEST_F(VerifyTest, CancelEndsTheWaitAndCountsAlsoAfterTheTenSeconds) {
    struct Case {
        const char* when;
        uint32_t cancelAt;  // pass clock; the window shows at 4000
        int cancelAtWait;
        size_t oneSecondSleeps;
    } cases[] = {
        {"2.5 s after the window showed", 4000 + 2500, 0, 3},
        {"while the programs close", 0, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        DeleteFileA(".\\qvpanel.ini");
        watch->Restart();
        watch->cancelAt = c.cancelAt;
        watch->cancelAtWait = c.cancelAtWait;
        Support.CpuClock = 139.0;
        RunSingle();

        size_t sleeps = std::count_if(watch->samples.begin(), watch->samples.end(),
                                      [](const Sample& s) { return !s.wait && s.asked == 1000; });
        EXPECT_EQ(sleeps, c.oneSecondSleeps);
        ASSERT_FALSE(watch->samples.empty());
        EXPECT_TRUE(watch->samples.back().wait) << "the programs are asked to close";
        EXPECT_TRUE(watch->samples.back().armed);
        EXPECT_EQ(ReadSetting("SafeFreq"), "");
        EXPECT_TRUE(watch->results.empty()) << watch->results[0].text;
        ExpectWatchEndedAt(139.0);
    }
}

TEST_F(VerifyTest, ProgramsThatDoNotEndAreEndedAndThePassFails) {
    struct Case {
        const char* variable;
        const char* program;
    } cases[] = {
        {"QV_TESTPROG_IGNORE_CLOSE", "panedrift.exe"},
        {"QV_TESTPROG_NO_WINDOW", "Meshglow.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        SetEnvironmentVariableA(c.variable, c.program);
        watch->windowsExpected = std::string(c.variable) == "QV_TESTPROG_NO_WINDOW" ? 2 : 3;
        watch->Restart();
        Support.CpuClock = 139.0;
        RunSingle();
        SetEnvironmentVariableA(c.variable, nullptr);

        ASSERT_FALSE(watch->samples.empty())
            << "no wait; the result: "
            << (watch->results.empty() ? "none" : watch->results[0].text);
        EXPECT_EQ(watch->samples.back().asked, 15000u) << "the bound of the wait";
        EXPECT_TRUE(watch->samples.back().armed);
        EXPECT_EQ(watch->waitResults, std::vector<DWORD>{WAIT_TIMEOUT});
        EXPECT_EQ(ReadSetting("SafeFreq"), "");
        ExpectResult(kFailed, MB_OK | MB_ICONWARNING);
        ExpectWatchEndedAt(139.0);
    }
}

TEST_F(VerifyTest, AProgramThatCannotStartFailsThePassAndTheOthersAreClosed) {
    ASSERT_TRUE(DeleteFileA("Meshglow.exe"));
    Support.CpuClock = 139.0;
    RunSingle();

    // No test without all three: no window, no sleeps; the two started ones closed.
    ASSERT_EQ(watch->samples.size(), 1u);
    EXPECT_TRUE(watch->samples[0].wait);
    EXPECT_FALSE(watch->samples[0].windowShown);
    EXPECT_TRUE(watch->samples[0].armed);
    EXPECT_EQ(watch->waitCounts, std::vector<DWORD>{2});
    ASSERT_EQ(watch->waitResults.size(), 1u);
    EXPECT_LT(watch->waitResults[0], DWORD(WAIT_OBJECT_0 + 2));
    EXPECT_EQ(ReadSetting("SafeFreq"), "");
    ExpectResult(kFailed, MB_OK | MB_ICONWARNING);
    ExpectWatchEndedAt(139.0);
}

TEST_F(VerifyTest, SearchStepsByTwoThenOneAndCancelReturnsToTheLastPassedClock) {
    // A hardware default of 133 MHz, the search starting there, each clock read back exactly.
    delete Support.ClockGen;
    Support.ClockGen = new ExactReadBack;
    ASSERT_TRUE(Support.ClockGen->Detect());
    Support.DefaultCpuClock = 133.0;
    Support.CpuClock = 133.0;
    const uint32_t passMs = 4000 + 10 * 1000;
    const double steps[] = {135, 137, 139, 141, 143, 144, 145};
    watch->cancelAt = 6 * passMs + 4000 + 2500;  // in the seventh pass
    RunAuto();

    std::vector<std::vector<Sample>> passes = watch->Passes();
    ASSERT_EQ(passes.size(), 7u) << watch->Describe() << Support.CpuClock;
    std::string stored;
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(steps[i]);
        ExpectClock(passes[i].front().cpuKHz, steps[i]);
        EXPECT_TRUE(passes[i].front().armed);
        EXPECT_EQ(passes[i].front().safeFreq, stored) << "each clock is stored as it passes";
        stored = std::to_string(int(steps[i]));
        EXPECT_EQ(passes[i].front().panelClock, stored);
    }
    EXPECT_TRUE(watch->results.empty()) << "the search shows no message";

    // Back at the last passed clock, stored, under a fresh watch that stops by itself.
    EXPECT_DOUBLE_EQ(Support.CpuClock, 144.0);
    EXPECT_EQ(ReadSetting("SafeFreq"), "144");
    EXPECT_EQ(OverclockForm->lblNewCPUClk->Caption(), "144");
    ExpectClock(ChipKHz(), 144.0);
    EXPECT_TRUE(ChipArmed());
    EXPECT_EQ(InWatchOnDisk(), 1);
    ASSERT_NE(Support.WatchdogThread, nullptr);
    EXPECT_TRUE(Support.WatchdogThread->Running);
    EXPECT_TRUE(Support.WatchdogThread->AutoStop);
    EXPECT_EQ(RunningPrograms(), 0);
    EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
    EXPECT_TRUE(IsWindowEnabled(OverclockForm->Handle()));
}

TEST_F(VerifyTest, SearchReturnsToTheStartClockWhenItsFirstStepDoesNotPass) {
    struct Case {
        const char* what;
        bool cancel;  // else a program is missing
    } cases[] = {{"cancelled", true}, {"a program cannot start", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(".\\qvpanel.ini");
        watch->Restart();
        watch->cancelAt = c.cancel ? 4000 + 2500 : 0;
        watch->windowsExpected = c.cancel ? 3 : 2;
        if (!c.cancel) {
            ASSERT_TRUE(DeleteFileA("Trellisa.exe"));
        }
        Support.CpuClock = Support.DefaultCpuClock;
        double start = Support.CpuClock;
        RunAuto();

        ASSERT_FALSE(watch->samples.empty());
        ExpectClock(watch->samples.front().cpuKHz, start + 2.0);
        EXPECT_DOUBLE_EQ(Support.CpuClock, start);
        ExpectClock(ChipKHz(), start);
        EXPECT_EQ(ReadSetting("SafeFreq"), "");
        EXPECT_TRUE(watch->results.empty());
        EXPECT_TRUE(ChipArmed()) << "a fresh watch for the return";
        Support.EndWatchdogThread();
        CopyFileA(QV_VERIFY_PROGRAM, "Trellisa.exe", FALSE);
    }
}

// A pass that breaks off by an exception (here its clock throws, as a "Testing..." window that
// cannot be made would) has tested nothing: its programs are still asked to close, the held
// watch ends, the window goes, nothing is stored, the windows are enabled again and a close of
// the utility asked meanwhile (which cancels the verification) is made.
TEST_F(VerifyTest, APassBrokenByAnExceptionFailsAndStillEndsItsProgramsAndTheWatch) {
    struct Case {
        const char* what;
        DWORD throwAfter;  // the pass clock at the end of the sleep that throws
        bool automatic;
        bool close;  // the utility is asked to close just before
    } cases[] = {
        {"single, before the window", 4000, false, false},
        {"single, with the window shown", 4000 + 3 * 1000, false, false},
        {"single, closing", 4000 + 3 * 1000, false, true},
        {"automatic, with the window shown, closing", 4000 + 3 * 1000, true, true},
    };
    static DWORD throwAfter;
    static bool close;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(".\\qvpanel.ini");
        watch->Restart();
        CloseRequest::Reset();
        throwAfter = c.throwAfter;
        close = c.close;
        VerifySystem::PassSleep = [](VerifySystem&, DWORD ms) {
            watch->Sleep(ms);
            if (watch->now != throwAfter) return;
            if (close) CloseRequest::MakeFromPass();
            throw std::runtime_error("the pass breaks off");
        };
        Support.CpuClock = 139.0;
        double start = Support.CpuClock;
        if (c.automatic) RunAuto();
        else RunSingle();
        if (c.close) {
            CloseRequest::AwaitMade();
            EXPECT_TRUE(CloseRequest::deferred);
            EXPECT_EQ(CloseRequest::asked, 1)
                << "the close is made once the verification has ended";
        }
        ASSERT_FALSE(watch->samples.empty());
        EXPECT_TRUE(watch->samples.back().wait) << "the programs are asked to close";
        EXPECT_TRUE(watch->samples.back().armed) << "the watch was held to the end";
        ASSERT_EQ(watch->waitResults.size(), 1u);
        EXPECT_LT(watch->waitResults[0], DWORD(WAIT_OBJECT_0 + 3))
            << "all three ended on their close request";
        EXPECT_EQ(ReadSetting("SafeFreq"), "");
        EXPECT_EQ(RunningPrograms(), 0);
        EXPECT_EQ(StatusWindow(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
        EXPECT_TRUE(IsWindowEnabled(OverclockForm->Handle()));
        if (c.automatic) {
            // Back to the clock it started from, under a fresh watch that stops by itself.
            EXPECT_TRUE(watch->results.empty());
            EXPECT_DOUBLE_EQ(Support.CpuClock, start);
            ExpectClock(ChipKHz(), start);
            EXPECT_TRUE(ChipArmed());
            Support.EndWatchdogThread();
        } else {
            // A closing utility waits for nobody to read its box.
            if (c.close) EXPECT_TRUE(watch->results.empty());
            else ExpectResult(kFailed, MB_OK | MB_ICONWARNING);
            ExpectWatchEndedAt(start);
        }
    }
}

TEST_F(VerifyTest, ACloseOfTheUtilityCancelsTheVerification) {
    struct Case {
        const char* what;
        bool automatic;
        uint32_t closeAt;    // pass clock at the start of the sleep in which the close comes
        size_t passSamples;  // of the cancelled pass: its sleeps and its wait
    } cases[] = {
        {"single, before the window", false, 0, 2},
        {"single, with the window shown", false, 4000, 3},
        {"automatic, in its second pass", true, 14000 + 4000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(".\\qvpanel.ini");
        watch->Restart();
        CloseRequest::Reset();
        static uint32_t closeAt;
        closeAt = c.closeAt;
        VerifySystem::PassSleep = [](VerifySystem&, DWORD ms) {
            if (watch->now == closeAt) CloseRequest::MakeFromPass();
            watch->Sleep(ms);
        };
        Support.CpuClock = 137.0;
        const double start = Support.CpuClock;
        if (c.automatic) RunAuto();
        else RunSingle();
        CloseRequest::AwaitMade();

        EXPECT_TRUE(CloseRequest::deferred) << "the close went on while the pass ran";
        EXPECT_EQ(CloseRequest::asked, 1) << "the close is made once the verification has ended";
        std::vector<std::vector<Sample>> passes = watch->Passes();
        ASSERT_FALSE(passes.empty()) << watch->Describe();
        EXPECT_EQ(passes.back().size(), c.passSamples) << watch->Describe();
        EXPECT_TRUE(passes.back().back().wait) << "the programs are asked to close";
        EXPECT_EQ(passes.size(), c.automatic ? 2u : 1u) << "no step after the close";
        EXPECT_TRUE(watch->results.empty()) << "no Result box";
        EXPECT_EQ(RunningPrograms(), 0);
        EXPECT_EQ(StatusWindow(), nullptr);
        if (c.automatic) {
            // The first step passed and stays stored; back to it under a fresh watch that stops
            // by itself (the close, made for real, ends that watch).
            EXPECT_EQ(ReadSetting("SafeFreq"), "139");
            EXPECT_NEAR(Support.CpuClock, start + 2.0, 0.25);
            ExpectClock(ChipKHz(), start + 2.0);
            ASSERT_NE(Support.WatchdogThread, nullptr);
            EXPECT_TRUE(Support.WatchdogThread->Running);
            EXPECT_TRUE(Support.WatchdogThread->AutoStop);
            Support.EndWatchdogThread();
            EXPECT_FALSE(ChipArmed());
            EXPECT_EQ(InWatchOnDisk(), 0);
        } else {
            EXPECT_EQ(ReadSetting("SafeFreq"), "");
            ExpectWatchEndedAt(start);
        }
    }
}

// A close that comes just before the clock would change: the search's step (its first, or the
// next after one that passed) or a single verification's first change. It comes while the watch
// for that change arms (the arm held on the wire): no clock is written after it, the chip stays
// at the clock it ran at, no program starts, and the watch begun for the change ends.
TEST_F(VerifyTest, ACloseJustBeforeAClockChangeLeavesTheChipAsItWas) {
    struct Case {
        const char* what;
        bool automatic;
        int holdAfterWait;  // the arm held is the first after this pass's wait (0: the first)
        double clockAfter;  // Support.CpuClock
        const char* stored;
    } cases[] = {
        {"the search's first step", true, 0, 137.0, ""},
        {"the search's step after a passed one", true, 1, 139.0, "139"},
        {"a single verification's first clock change", false, 0, 137.0, ""},
    };
    static WatchProbe* holder;
    static int holdAfterWait, waits;
    holder = probe;
    VerifySystem::WaitForPrograms = [](DWORD n, const HANDLE* h, DWORD bound) {
        if (++waits == holdAfterWait) holder->HoldNextTimerLoad(kHoldLimitMs);
        return watch->Wait(n, h, bound);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(".\\qvpanel.ini");
        watch->Restart();
        CloseRequest::Reset();
        // The clock before, programmed and no longer watched.
        ASSERT_TRUE(Support.SetCpuClock(137.0, true));
        Support.EndWatchdogThread();
        Support.CpuClock = 137.0;
        probe->Clear();
        holdAfterWait = c.holdAfterWait;
        waits = 0;
        if (!holdAfterWait) probe->HoldNextTimerLoad(kHoldLimitMs);
        if (c.automatic) new AutoVerifyThread(false);
        else new SingleVerifyThread(false);
        bool held = ServeUntil([this] { return probe->Holds(); }, kRunLimitMs);
        // The board is not to be read while the bus is held: the chip's clock as last accessed.
        std::vector<ChipAccess> accesses = probe->Accesses();
        size_t writesBefore = probe->Writes().size();
        CloseRequest::Make();
        probe->Release();
        ASSERT_TRUE(held) << "no watch armed";
        ASSERT_FALSE(accesses.empty());
        uint32_t before = accesses.back().cpuKHz;
        ASSERT_TRUE(ServeUntilEnded(kRunLimitMs)) << "the verification did not end";
        CloseRequest::AwaitMade();

        EXPECT_TRUE(CloseRequest::deferred);
        EXPECT_EQ(CloseRequest::asked, 1);
        std::vector<ChipAccess> writes = probe->Writes();
        for (size_t i = writesBefore; i < writes.size(); ++i)
            EXPECT_FALSE(writes[i].TouchesPll()) << "written after the close: " << writes[i].cpuKHz;
        EXPECT_EQ(ChipKHz(), before);
        ExpectClock(before, c.clockAfter);
        EXPECT_NEAR(Support.CpuClock, c.clockAfter, 0.25);
        EXPECT_FALSE(ChipArmed());
        EXPECT_EQ(InWatchOnDisk(), 0);
        EXPECT_TRUE(!Support.WatchdogThread || !Support.WatchdogThread->Running);
        EXPECT_EQ(watch->Passes().size(), size_t(c.holdAfterWait)) << watch->Describe();
        EXPECT_EQ(RunningPrograms(), 0);
        EXPECT_EQ(ReadSetting("SafeFreq"), c.stored);
        EXPECT_TRUE(watch->results.empty());
        EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
        EXPECT_TRUE(IsWindowEnabled(OverclockForm->Handle()));
    }
}

// The pass's own sleep, for real: a close ends the four seconds in which the programs settle at
// once, not at their end. Timed from the close to the sleep's end, so that how long the programs
// take to come up does not count.
TEST_F(VerifyTest, ACloseEndsThePassesSleepAtOnce) {
    static std::atomic<bool> settling;
    static std::atomic<DWORD> settledAt;
    settling = false;
    settledAt = 0;
    VerifySystem::PassSleep = [](VerifySystem& pass, DWORD ms) {
        if (ms == VerifySystem::SettleMs) settling = true;
        realPassSleep(pass, ms);
        if (ms == VerifySystem::SettleMs) settledAt = GetTickCount();
    };
    CloseRequest::Reset();
    Support.CpuClock = 137.0;
    new SingleVerifyThread(false);
    ASSERT_TRUE(ServeUntil([] { return settling.load(); }, kRunLimitMs)) << "the pass did not settle";
    DWORD closedAt = GetTickCount();
    CloseRequest::Make();
    ASSERT_TRUE(ServeUntilEnded(kRunLimitMs)) << "the verification did not end";
    CloseRequest::AwaitMade();

    EXPECT_LT(LONG(settledAt - closedAt), LONG(VerifySystem::SettleMs / 2))
        << "the settling sleep ran on after the close";
    EXPECT_EQ(CloseRequest::asked, 1);
    EXPECT_EQ(ReadSetting("SafeFreq"), "");
    EXPECT_TRUE(watch->results.empty());
    ExpectWatchEndedAt(137.0);
}

// A close that comes while the "Result" box of a passed verification waits for its OK: the
// verification is over by then, so the close is made at once and answers the box, and the clock
// stays stored.
TEST_F(VerifyTest, ACloseEndsTheResultBox) {
    CloseRequest::Reset();
    static int boxAnswer;
    static int runningAtTheBox;
    boxAnswer = 0;
    SingleVerifyThread::ResultBox = [](const AnsiString& text, const AnsiString& caption,
                                       UINT flags) {
        runningAtTheBox = MainForm->RunningVerifications();
        // Once the box is up, as a posted close request would come.
        SetTimer(nullptr, 0, 200, CloseRequest::MakeOnTimer);
        boxAnswer = Application->MessageBox(text, caption, flags);
        return boxAnswer;
    };
    Support.CpuClock = 137.0;
    RunSingle();
    CloseRequest::AwaitMade();

    EXPECT_EQ(runningAtTheBox, 0) << "the verification still ran while its box waited";
    EXPECT_EQ(boxAnswer, IDCANCEL) << "the box was answered by the close";
    EXPECT_FALSE(CloseRequest::deferred) << "the close waited for the box";
    EXPECT_EQ(CloseRequest::asked, 0);
    EXPECT_EQ(ReadSetting("SafeFreq"), "137");
    EXPECT_EQ(FindWindowA("#32770", "Result"), nullptr);
    ExpectWatchEndedAt(137.0);
}

}  // namespace
