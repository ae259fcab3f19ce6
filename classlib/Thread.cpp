#include "classlib/Thread.h"

#include <process.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "classlib/AnsiString.h"
#include "classlib/InitOrder.h"
#include "classlib/Precision.h"

namespace {

const UINT WM_QV_SYNCHRONIZE = WM_APP + 0x51;

struct SyncRequest {
    const TThreadMethod* Method;
    std::exception_ptr Error;
    HANDLE Done;
};

LRESULT CALLBACK SyncWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_QV_SYNCHRONIZE) {
        CheckSynchronize();
        return 0;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

// The main thread's side of the synchronisation: its id, its hidden window, and the queue of
// calls that workers wait on. Built by the static construction, which runs on the main thread.
class MainThreadLink {
public:
    MainThreadLink()
        : Id(GetCurrentThreadId()), Queued(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
        UseExtendedPrecision();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = SyncWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QvMainThreadWindow";
        RegisterClassA(&wc);
        Window = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
    }
    ~MainThreadLink() {
        if (Window) DestroyWindow(Window);
        if (Queued) CloseHandle(Queued);
    }

    // Wakes the main thread by the one means that reaches it where it is: the event while it
    // waits in WaitFor, a posted message in any message loop otherwise.
    void Post(SyncRequest* Request) {
        {
            std::lock_guard<std::mutex> hold(Lock);
            Pending.push_back(Request);
        }
        if (Waiting.load()) SetEvent(Queued);
        else if (Window) PostMessageA(Window, WM_QV_SYNCHRONIZE, 0, 0);
    }

    bool HasPending() {
        std::lock_guard<std::mutex> hold(Lock);
        return !Pending.empty();
    }

    SyncRequest* Next() {
        std::lock_guard<std::mutex> hold(Lock);
        if (Pending.empty()) return nullptr;
        SyncRequest* r = Pending.front();
        Pending.pop_front();
        return r;
    }

    const DWORD Id;
    const HANDLE
        Queued;  // auto reset: set for a call queued while the main thread waits in WaitFor
    HWND Window = nullptr;
    std::atomic<bool> Waiting{false};  // the main thread is in WaitFor

private:
    std::mutex Lock;
    std::deque<SyncRequest*> Pending;
};

// Before the application object, whose forms still wait for threads when it is destroyed.
MainThreadLink MainThread __attribute__((init_priority(QV_INIT_CLASSLIB_CORE)));

int WinPriority(TThreadPriority Priority) {
    static const int map[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                              THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                              THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                              THREAD_PRIORITY_TIME_CRITICAL};
    return map[Priority];
}

}  // namespace

DWORD MainThreadID() { return MainThread.Id; }

bool IsMainThread() { return GetCurrentThreadId() == MainThread.Id; }

HWND MainThreadWindow() { return MainThread.Window; }

bool CheckSynchronize() {
    if (!IsMainThread()) return false;
    bool served = false;
    while (SyncRequest* r = MainThread.Next()) {
        try {
            (*r->Method)();
        } catch (...) {
            r->Error = std::current_exception();
        }
        served = true;
        SetEvent(r->Done);  // the request lives on the worker's stack: not touched after this
    }
    return served;
}

void TThread::Synchronize(TThread* Thread, const TThreadMethod& Method) {
    if (IsMainThread()) {
        Method();
        return;
    }
    // A thread object's own event serves its calls; other callers get one per call.
    bool own = Thread && Thread->Id == GetCurrentThreadId();
    SyncRequest request{&Method, nullptr,
                        own ? Thread->SyncDone : CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    if (!request.Done) throw Exception("Synchronize: cannot create an event");
    MainThread.Post(&request);
    WaitForSingleObject(request.Done, INFINITE);
    if (!own) CloseHandle(request.Done);
    if (request.Error) std::rethrow_exception(request.Error);
}

TCreateSuspended::~TCreateSuspended() {
    if (Pending) Pending->Start();
}

TThread::TThread(const TCreateSuspended& CreateSuspended) {
    RunEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    TerminateEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SyncDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    unsigned id = 0;
    if (RunEvent && TerminateEvent && SyncDone)
        ThreadHandle = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &id));
    if (!ThreadHandle) {
        DWORD error = GetLastError();
        for (HANDLE h : {RunEvent, TerminateEvent, SyncDone})
            if (h) CloseHandle(h);
        throw Exception("Thread creation error: " + AnsiString(static_cast<unsigned long>(error)));
    }
    Id = id;
    if (!CreateSuspended) {
        StartToken = &CreateSuspended;
        CreateSuspended.Pending = this;
    }
}

TThread::~TThread() {
    if (StartToken) StartToken->Pending = nullptr;
    if (GetCurrentThreadId() != Id && !BodyEnded.load()) {
        Terminate();
        WaitFor();
    }
    for (HANDLE h : {ThreadHandle, RunEvent, TerminateEvent, SyncDone}) CloseHandle(h);
}

void TThread::Start() {
    if (StartToken) {
        StartToken->Pending = nullptr;
        StartToken = nullptr;
    }
    if (!Started.exchange(true)) ResumeThread(ThreadHandle);
}

unsigned __stdcall TThread::ThreadProc(void* Param) {
    TThread* self = static_cast<TThread*>(Param);
    UseExtendedPrecision();
    if (!self->Terminated()) {
        try {
            self->Execute();
        } catch (...) {
            self->Fatal = std::current_exception();
        }
    }
    unsigned result = static_cast<unsigned>(self->ReturnValue);
    bool freeSelf = self->FreeOnTerminate.load();
    self->BodyEnded = true;  // from here on the owner may delete the object
    if (freeSelf) delete self;
    return result;
}

void TThread::Resume() {
    Start();
    PauseRequested = false;
    SetEvent(RunEvent);
}

void TThread::Pause() {
    PauseRequested = true;
    ResetEvent(RunEvent);
}

void TThread::Terminate() {
    TerminateRequested = true;
    SetEvent(TerminateEvent);
}

bool TThread::PausePoint() {
    HANDLE waits[2] = {RunEvent, TerminateEvent};
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    return !Terminated();
}

bool TThread::Rest(DWORD Milliseconds) {
    WaitForSingleObject(TerminateEvent, Milliseconds);
    return !Terminated();
}

int TThread::WaitFor() {
    if (GetCurrentThreadId() == Id) return ReturnValue;  // a thread cannot outwait itself
    Start();
    if (IsMainThread() && MainThread.Queued) {
        // Waiting is set only during the wait itself, so that a call run from here which enters a
        // message loop (a message box) is woken by messages again. A call queued just before it
        // was set came with a message only: the pending test finds it.
        for (;;) {
            MainThread.Waiting = true;
            if (MainThread.HasPending()) {
                MainThread.Waiting = false;
                CheckSynchronize();
                continue;
            }
            HANDLE waits[2] = {ThreadHandle, MainThread.Queued};
            DWORD r = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
            MainThread.Waiting = false;
            if (r != WAIT_OBJECT_0 + 1) break;  // ended, or the wait failed
            CheckSynchronize();
        }
        CheckSynchronize();  // calls that saw Waiting set as the thread ended
    } else {
        WaitForSingleObject(ThreadHandle, INFINITE);
    }
    return ReturnValue;
}

void TThread::SetPriority(TThreadPriority Priority) {
    SetThreadPriority(ThreadHandle, WinPriority(Priority));
}

TThreadPriority TThread::GetPriority() const {
    int p = GetThreadPriority(ThreadHandle);
    for (int i = tpIdle; i <= tpTimeCritical; ++i)
        if (WinPriority(static_cast<TThreadPriority>(i)) == p)
            return static_cast<TThreadPriority>(i);
    return tpNormal;
}
