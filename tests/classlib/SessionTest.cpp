// The end of the session as Wine's session end brings it: the query, and then the end, sent to
// every top-level window of the program at once, the answers taken as they come. The program
// must answer every one of them before it ends, run its main form's close query inside the first
// end, end by itself afterwards, and lose none of its workers' calls to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/Thread.h"

namespace {

const DWORD BoundMs = 10000;
const UINT WM_HOLD = WM_APP + 0x71;

// A process that ends inside an answer would end this test with the runner's success: it fails.
std::atomic<bool> InSession{false};
void EndedInSession() {
    if (InSession) {
        std::fprintf(stderr, "the process ended inside its answer to the session's end\n");
        std::fflush(nullptr);
        _exit(2);
    }
}

// Calls the main thread over and over, as the utility's CPU-speed and monitor threads do.
class Caller : public TThread {
public:
    explicit Caller(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}
    std::atomic<int> Served{0};

protected:
    void Execute() override {
        while (!Terminated()) {
            Synchronize([this] { ++Served; });
            Rest(2);
        }
    }
};

class TSessionForm : public TForm {
public:
    explicit TSessionForm(TComponent* Owner) : TForm(Owner, "TSessionForm") {
        // As the utility's close query stops its monitor thread.
        OnCloseQuery = [this](TObject*, bool& CanClose) {
            ++CloseQueries;
            Monitor->Terminate();
            Monitor->WaitFor();
            CanClose = true;
        };
    }
    ~TSessionForm() override {
        CloseHandle(Holding);
        CloseHandle(Sent);
    }

    Caller* Monitor = nullptr;
    std::atomic<int> CloseQueries{0};
    HANDLE Holding = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE Sent = CreateEventA(nullptr, TRUE, FALSE, nullptr);

protected:
    // Keeps the main thread from the queue until the session's end has been sent to every
    // window, so that all of it waits there, as when the system sends faster than we answer.
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
        if (Msg != WM_HOLD) return TForm::WndProc(Msg, WParam, LParam);
        SetEvent(Holding);
        WaitForSingleObject(Sent, BoundMs);
        return 0;
    }
};
TSessionForm* SessionForm = nullptr;

// The system's side: the windows of the main thread, and what they answered.
struct Session {
    std::vector<HWND> Windows;
    int Answers = 0;
    bool AllAgreed = true;
    int CloseQueriesAtMainAnswer = -1;
    bool Held = false;
    bool QueryAnswered = false, EndAnswered = false;
    std::atomic<bool> RunEnded{false};
    bool RunEndedByItself = false;
};
Session TheSession;

BOOL CALLBACK CollectMainThreadWindows(HWND Wnd, LPARAM) {
    if (GetWindowThreadProcessId(Wnd, nullptr) == MainThreadID()) TheSession.Windows.push_back(Wnd);
    return TRUE;
}

void CALLBACK Answered(HWND Wnd, UINT, ULONG_PTR, LRESULT Result) {
    ++TheSession.Answers;
    TheSession.AllAgreed = TheSession.AllAgreed && Result;
    if (Wnd == SessionForm->Handle())
        TheSession.CloseQueriesAtMainAnswer = SessionForm->CloseQueries;
}

// Sends Msg to every window at once, then lets them answer while Between runs; true when every
// window answered within the bound.
template <class F>
bool SendToAll(UINT Msg, WPARAM WParam, F Between) {
    TheSession.Answers = 0;
    TheSession.AllAgreed = true;
    for (HWND w : TheSession.Windows)
        SendMessageCallbackA(w, Msg, WParam, ENDSESSION_LOGOFF, Answered, 0);
    Between();
    const DWORD start = GetTickCount();
    while (TheSession.Answers < static_cast<int>(TheSession.Windows.size())) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= BoundMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, BoundMs - spent, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return true;
}

DWORD WINAPI EndTheSession(LPVOID) {
    EnumWindows(CollectMainThreadWindows, 0);
    TheSession.QueryAnswered = SendToAll(WM_QUERYENDSESSION, 0, [] {}) && TheSession.AllAgreed;
    PostMessageA(SessionForm->Handle(), WM_HOLD, 0, 0);
    TheSession.Held = WaitForSingleObject(SessionForm->Holding, BoundMs) == WAIT_OBJECT_0;
    TheSession.EndAnswered = SendToAll(WM_ENDSESSION, TRUE, [] { SetEvent(SessionForm->Sent); });
    for (DWORD waited = 0; !TheSession.RunEnded && waited < BoundMs; waited += 10) Sleep(10);
    TheSession.RunEndedByItself = TheSession.RunEnded;
    if (!TheSession.RunEnded) Application->Terminate();
    return 0;
}

TEST(SessionEnd, EveryWindowAnswersThenTheProgramEndsAndNoCallIsLost) {
    Application->Initialize();
    Application->ShowMainForm = false;
    Application->CreateForm(SessionForm);
    SessionForm->Monitor = new Caller(false);
    Caller speed(false);

    std::atexit(EndedInSession);
    InSession = true;
    HANDLE system = CreateThread(nullptr, 0, EndTheSession, nullptr, 0, nullptr);
    ASSERT_NE(system, nullptr);
    Application->Run();
    TheSession.RunEnded = true;
    // As the manager stops the CPU-speed thread after the loop: its last call is still served.
    speed.Terminate();
    speed.WaitFor();
    const bool systemDone = WaitForSingleObject(system, 2 * BoundMs) == WAIT_OBJECT_0;
    CloseHandle(system);
    InSession = false;

    ASSERT_TRUE(systemDone);
    EXPECT_GE(TheSession.Windows.size(), 2u);  // the main form and the forms' owner at least
    EXPECT_TRUE(TheSession.QueryAnswered);
    EXPECT_TRUE(TheSession.Held);
    EXPECT_TRUE(TheSession.EndAnswered)
        << TheSession.Answers << " of " << TheSession.Windows.size() << " windows answered";
    EXPECT_EQ(TheSession.CloseQueriesAtMainAnswer, 1);
    EXPECT_EQ(SessionForm->CloseQueries, 1);
    EXPECT_TRUE(TheSession.RunEndedByItself);
    EXPECT_TRUE(SessionForm->Monitor->Finished());
    EXPECT_GT(SessionForm->Monitor->Served, 0);
    EXPECT_GT(speed.Served, 0);
    delete SessionForm->Monitor;
    SessionForm->Monitor = nullptr;
}

}  // namespace
