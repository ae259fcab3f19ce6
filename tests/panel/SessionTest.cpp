// The session's end (a logoff, a shutdown) while one of the utility's modal loops is on the main
// thread's stack, sent as Wine's session end sends it: the query and then the end to every
// top-level window at once. Whatever is up, every window answers at once, the close query has run
// by the last answer (the watch ended, nothing armed), the program's loop then ends by itself, and what was under way has ended with it (the verification's calls to the main thread
// all served). One case per process: the application's loop runs once.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "StandInPrograms.h"
#include "classlib/Application.h"
#include "classlib/InitOrder.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"
#include "panel/OkDlg.h"
#include "panel/OverclockUnit.h"
#include "panel/SingleVerifyThread.h"
#include "panel/VerifySysThread.h"
#include "tests/support/SessionEnd.h"
#include "tests/clockgen/IcsBoard.h"
#include "tests/mgrops/ScratchFolder.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

// How long a case's window may take to come up (a pass starts three programs first).
const DWORD kUpLimitMs = 60000;
const double kClockUnderTest = 137.0;

// The pass's waits without their time: the settling only until the programs' windows are up, so
// that the pass's close requests find them.
void QuickSleep(VerifySystem&, DWORD Ms) {
    for (DWORD start = GetTickCount(); Ms == VerifySystem::SettleMs && ProgramWindows() < 3 &&
                                       GetTickCount() - start < 10000;)
        Sleep(20);
}

void Verify() { new SingleVerifyThread(false); }  // frees itself
void VerifyQuickly() {
    VerifySystem::PassSleep = QuickSleep;
    Verify();
}
void ConfirmVerify() { OverclockForm->VerifyClick(OverclockForm); }
void ConfirmWithoutDirectX() {
    OverclockForm->DirectX8Present = [] { return false; };
    ConfirmVerify();
}
void OpenOverClockWithNotice() {
    Support.SetNoShowOverClkMsg(false);
    MainForm->OverClockClick(MainForm);
}
void OpenRecoveryOptions() { OverclockForm->RecoveryClick(OverclockForm); }

struct Case {
    const char* name;
    void (*open)();          // on the main thread, from its message loop
    bool confirmFirst;       // "Warning!" comes first and is answered OK
    const char* upClass;     // the window that is up when the session ends
    const char* upCaption;   // null: any
    const char* safeFreq;    // stored afterwards
    bool clockUnderTest;     // the chip runs at the clock under test afterwards (else the default)
};

const Case kCases[] = {
    {"ResultBox", VerifyQuickly, false, "#32770", "Result", "137", true},
    {"Testing", Verify, false, "TStatusMsgForm", "Testing...", "", true},
    {"Warning", ConfirmVerify, false, "TOKBottomDlg", "Warning!", "", false},
    {"MessageBox", ConfirmWithoutDirectX, true, "#32770", "Warning", "", false},
    {"Notice", OpenOverClockWithNotice, false, "TOverClkMsgForm", nullptr, "", false},
    {"RecoveryOptions", OpenRecoveryOptions, false, "TRecoveryDlg", nullptr, "", false},
};

const Case* current = nullptr;

HWND UpWindow(const char* Class, const char* Caption) {
    HWND w = FindWindowA(Class, Caption);
    return w && IsWindowVisible(w) ? w : nullptr;
}

bool AwaitWindow(const char* Class, const char* Caption) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < kUpLimitMs; Sleep(20))
        if (UpWindow(Class, Caption)) return true;
    return false;
}

void CALLBACK OpenCase(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    current->open();
}

// What the system finds written when every window has answered: the close query's work.
struct AtAnswer {
    int inWatch = -2;
    bool armed = true;
    int closesAllowed = -1;
};

class SessionWithALoopUp : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_FALSE(Application->Terminated()) << "one case per process";
        NoteOlderProcesses();
        ASSERT_TRUE(PutStandIns());
        board = new IcsBoard("hzr-875p");
        board->FindHub();
        board->FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        Support.DefaultCpuClock = Support.ClockGen->GetDefaultCpuClock();
        Support.RefreshClocks();
        Support.CpuClock = kClockUnderTest;  // a step made before, as the panel shows it
        Application->Initialize();
        Application->Title = "Tachyra";
        CreateUtilityForms();
    }

    void TearDown() override {
        EndStandIns();
        delete board;
        RemoveStandIns();
    }

    ScratchFolder folder;
    IcsBoard* board = nullptr;
};

// The user's side: waits for the case's window (answering "Warning!" first where the case says
// so), then the system ends the session. A window that never comes ends the loop: the case fails.
struct Driver {
    SessionEnd* session;
    bool up = false;
    static DWORD WINAPI Run(LPVOID Param) {
        auto* self = static_cast<Driver*>(Param);
        if (current->confirmFirst) {
            if (!AwaitWindow("TOKBottomDlg", "Warning!")) {
                Application->Terminate();
                return 0;
            }
            TThread::Synchronize(nullptr, [] {
                auto* dialog = dynamic_cast<TOKBottomDlg*>(
                    TControl::FromHandle(UpWindow("TOKBottomDlg", "Warning!")));
                if (dialog) dialog->OKBtn->Click();
            });
        }
        self->up = AwaitWindow(current->upClass, current->upCaption);
        if (self->up) self->session->Start();
        else Application->Terminate();
        return 0;
    }
};

TEST_P(SessionWithALoopUp, EndsTheProgramAtOnceAndSafe) {
    current = &GetParam();
    static int closesAllowed;
    closesAllowed = 0;
    TCloseQueryEvent query = MainForm->OnCloseQuery;
    MainForm->OnCloseQuery = [query](TObject* s, bool& can) {
        query(s, can);
        if (can) ++closesAllowed;
    };
    SessionEnd session;
    AtAnswer at;
    session.AtLastAnswer = [&] {
        at.inWatch = InWatchOnDisk();
        at.armed = board->ChipArmed();
        at.closesAllowed = closesAllowed;
    };
    Driver driver{&session};
    HANDLE user = CreateThread(nullptr, 0, Driver::Run, &driver, 0, nullptr);
    ASSERT_NE(user, nullptr);
    SetTimer(nullptr, 0, 0, OpenCase);
    Application->Run();
    const bool systemDone = session.Finish();
    WaitForSingleObject(user, SessionEnd::BoundMs);
    CloseHandle(user);

    ASSERT_TRUE(driver.up) << current->upClass << " did not come up";
    ASSERT_TRUE(systemDone);
    EXPECT_TRUE(session.QueryAnswered);
    EXPECT_TRUE(session.Held) << "the modal loop served no call to the main thread";
    EXPECT_TRUE(session.EndAnswered)
        << session.Answers << " of " << session.Windows.size() << " windows answered the end";
    EXPECT_TRUE(session.RunEndedByItself) << "the program did not end after the session's end";
    EXPECT_EQ(at.closesAllowed, 1) << "the close was not made within the answers";
    EXPECT_NE(at.inWatch, 1) << "the watch was still on when every window had answered";
    EXPECT_FALSE(at.armed);

    // What was under way ended with the program, its calls to the main thread served. One that
    // outlived the program would go on using the board that the tear-down frees.
    if (MainForm->RunningVerifications() > 0) {
        ADD_FAILURE() << "the verification was still under way when the program ended";
        std::fflush(nullptr);
        EndStandIns();
        TerminateProcess(GetCurrentProcess(), 3);
    }
    EXPECT_EQ(UpWindow(current->upClass, current->upCaption), nullptr);
    EXPECT_EQ(FindWindowA("TStatusMsgForm", nullptr), nullptr);
    EXPECT_EQ(RunningPrograms(), 0);
    EXPECT_FALSE(board->ChipArmed());
    EXPECT_NE(InWatchOnDisk(), 1);
    EXPECT_EQ(ReadSetting("SafeFreq"), current->safeFreq);
    const double runsAt = current->clockUnderTest ? kClockUnderTest : Support.DefaultCpuClock;
    EXPECT_NEAR(board->ChipKHz() / 1000.0, runsAt, 0.25);
}

INSTANTIATE_TEST_SUITE_P(Loops, SessionWithALoopUp, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
