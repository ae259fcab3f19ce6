/*
 * Plays the system's end of a session against the program's main thread from a separate thread.
 * EndTheSession collects the main thread's top-level windows and sends the query to all of them.
 * It then holds the main thread inside a synchronized call through a helper thread and sends the
 * end. After that it waits for Finish to signal that the program's loop has ended, terminating the
 * application once the bound passes. Three manual-reset events order these steps between the
 * threads.
 */
#include "support/SessionEnd.h"

#include "classlib/Application.h"
#include "classlib/Thread.h"

namespace {

BOOL CALLBACK CollectMainThreadWindows(HWND Wnd, LPARAM Param) {
    if (GetWindowThreadProcessId(Wnd, nullptr) == MainThreadID())
        reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Wnd);
    return TRUE;
}

}  // namespace

SessionEnd::SessionEnd()
    : Holding(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      Sent(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      RunOver(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

SessionEnd::~SessionEnd() {
    Finish();
    for (HANDLE h : {Holding, Sent, RunOver}) CloseHandle(h);
}

void SessionEnd::Start() { System = CreateThread(nullptr, 0, Run, this, 0, nullptr); }

bool SessionEnd::Finish() {
    SetEvent(RunOver);
    if (!System) return false;
    const bool done = WaitForSingleObject(System, 3 * BoundMs) == WAIT_OBJECT_0;
    CloseHandle(System);
    System = nullptr;
    return done;
}

DWORD WINAPI SessionEnd::Run(LPVOID Self) {
    static_cast<SessionEnd*>(Self)->EndTheSession();
    return 0;
}

// The main thread runs this call, whatever loop it is in, and stays in it until the end has been
// sent to every window.
DWORD WINAPI SessionEnd::Hold(LPVOID Param) {
    auto* self = static_cast<SessionEnd*>(Param);
    TThread::Synchronize(nullptr, [self] {
        SetEvent(self->Holding);
        // Sent is set once the end has gone to every window, so the main thread stays here until
        // then, at most BoundMs.
        WaitForSingleObject(self->Sent, BoundMs);
    });
    return 0;
}

void CALLBACK SessionEnd::Answered(HWND, UINT Msg, ULONG_PTR Param, LRESULT Result) {
    auto* self = reinterpret_cast<SessionEnd*>(Param);
    ++self->Answers;
    self->Agreed = self->Agreed && Result;
    // With three windows, AtLastAnswer runs in the third callback of the end, and never for the
    // query.
    if (Msg == WM_ENDSESSION && self->Answers == static_cast<int>(self->Windows.size()) &&
        self->AtLastAnswer)
        self->AtLastAnswer();
}

// Sends Msg to every window at once and takes the answers as they come (the callbacks run in this
// thread's waits); true when every window answered within the bound.
bool SessionEnd::SendToAll(UINT Msg, WPARAM WParam, bool& AllAgreed) {
    Answers = 0;
    Agreed = true;
    for (HWND w : Windows)
        SendMessageCallbackA(w, Msg, WParam, ENDSESSION_LOGOFF, Answered,
                             reinterpret_cast<ULONG_PTR>(this));
    if (Msg == WM_ENDSESSION) SetEvent(Sent);
    const DWORD start = GetTickCount();
    while (Answers < static_cast<int>(Windows.size())) {
        const DWORD spent = GetTickCount() - start;
        // The bound counts from the last send; unsigned subtraction keeps it right across a tick
        // wraparound.
        if (spent >= BoundMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, BoundMs - spent, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    AllAgreed = Agreed;
    return true;
}

void SessionEnd::EndTheSession() {
    EnumWindows(CollectMainThreadWindows, reinterpret_cast<LPARAM>(&Windows));
    bool agreed = false;
    QueryAnswered = SendToAll(WM_QUERYENDSESSION, 0, agreed) && agreed;
    HANDLE holder = CreateThread(nullptr, 0, Hold, this, 0, nullptr);
    // Held is false when the helper was not created or did not reach the main thread in time; the
    // end is sent either way.
    Held = holder && WaitForSingleObject(Holding, BoundMs) == WAIT_OBJECT_0;
    EndAnswered = SendToAll(WM_ENDSESSION, TRUE, agreed);
    RunEndedByItself = WaitForSingleObject(RunOver, BoundMs) == WAIT_OBJECT_0;
    if (!RunEndedByItself) Application->Terminate();
    if (holder) {
        WaitForSingleObject(holder, BoundMs);
        CloseHandle(holder);
    }
}
