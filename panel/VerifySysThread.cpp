#include "panel/VerifySysThread.h"

#include <string.h>

#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"
#include "panel/StatusForm.h"

const char* const VerifySystem::Programs[ProgramCount] = {"Trellisa.exe", "panedrift.exe",
                                                          "Meshglow.exe"};
const char* const VerifySystem::WindowTitles[ProgramCount] = {
    "Testing Program", "DirectDraw Testing Program", "DShow Testing"};

std::function<void(VerifySystem&, DWORD)> VerifySystem::PassSleep = [](VerifySystem& Pass,
                                                                       DWORD Ms) { Pass.Rest(Ms); };
std::function<DWORD(DWORD, const HANDLE*, DWORD)> VerifySystem::WaitForPrograms =
    [](DWORD Count, const HANDLE* Processes, DWORD TimeoutMs) {
        return WaitForMultipleObjects(Count, Processes, TRUE, TimeoutMs);
    };

namespace {

// How long programs that were ended by force get to be gone.
const DWORD KillWaitMs = 5000;
// How long a program just started gets to open its window.
const DWORD ReadyWaitMs = 5000;

// A top-level window with exactly Title that belongs to one of the processes in Ids.
struct WindowSearch {
    const char* Title;
    const DWORD* Ids;
    int IdCount;
    HWND Found;
};

BOOL CALLBACK MatchWindow(HWND Wnd, LPARAM Param) {
    auto* search = reinterpret_cast<WindowSearch*>(Param);
    DWORD owner = 0;
    GetWindowThreadProcessId(Wnd, &owner);
    bool ours = false;
    for (int i = 0; i < search->IdCount; ++i)
        ours = ours || (search->Ids[i] != 0 && search->Ids[i] == owner);
    if (!ours) return TRUE;
    // Longer than every title we look for, so a cut text never matches.
    char text[64];
    GetWindowTextA(Wnd, text, sizeof text);
    if (strcmp(text, search->Title) != 0) return TRUE;
    search->Found = Wnd;
    return FALSE;
}

}  // namespace

std::mutex VerifySystem::RunningLock;
VerifySystem* VerifySystem::Running = nullptr;
std::atomic<bool> VerifySystem::Closing{false};

VerifySystem::VerifySystem(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {
    std::lock_guard<std::mutex> hold(RunningLock);
    Running = this;
    if (Closing) Cancelled = true;
}

VerifySystem::~VerifySystem() {
    {
        std::lock_guard<std::mutex> hold(RunningLock);
        if (Running == this) Running = nullptr;
    }
    for (HANDLE& process : Processes)
        if (process) CloseHandle(process);
}

// The termination request is what ends a pass's rest: the pass itself winds down as cancelled.
void VerifySystem::CancelAll() {
    std::lock_guard<std::mutex> hold(RunningLock);
    Closing = true;
    if (!Running) return;
    Running->Cancelled = true;
    Running->Terminate();
}

void VerifySystem::AllowPasses() { Closing = false; }

void VerifySystem::Pause(DWORD Ms) { PassSleep(*this, Ms); }

HANDLE VerifySystem::StartTestProgram(const char* CommandLine) {
    char line[MAX_PATH];  // CreateProcessA may write into its command line
    lstrcpynA(line, CommandLine, sizeof line);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USEPOSITION;
    startup.dwX = 0;
    startup.dwY = 0;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

void VerifySystem::ShowStatusForm() {
    StatusForm = new TStatusMsgForm(MainForm);
    StatusForm->VerifyThread = this;
    StatusForm->Show();
    BringWindowToTop(StatusForm->Handle());
}

// Its deletion takes the window off the screen: a close would hide it first, and a hide hands
// the window back to the window manager, which Wine's X driver waits up to two seconds for on a
// display without one (the window has no close handler that a close would run).
void VerifySystem::CloseStatusForm() {
    if (!StatusForm) return;
    delete StatusForm;
    StatusForm = nullptr;
}

// A pass broken off by an exception (a window that cannot be made, a thread that cannot start)
// has tested nothing: it fails, and its programs, its watch and its window still end, or the
// watchdog, held without its automatic stop, would reset a healthy machine.
void VerifySystem::Execute() {
    try {
        RunPrograms();
    } catch (...) {
        Failed = true;
        AwaitWindows();
        Finish();
        throw;
    }
    Finish();
}

void VerifySystem::RunPrograms() {
    if (!SetClockUnderTest()) return;
    // A utility that closes meanwhile starts no programs: the watch ends at once.
    if (Cancelled) return;
    for (int i = 0; i < ProgramCount; ++i) {
        Processes[i] = StartTestProgram(Programs[i]);
        if (Processes[i]) ProcessIds[i] = GetProcessId(Processes[i]);
        else Failed = true;
    }
    // Without all three programs the clock is not tested: the started ones are closed at once.
    if (Failed) {
        AwaitWindows();
        return;
    }
    Pause(SettleMs);
    if (Cancelled) {
        AwaitWindows();
        return;
    }
    Synchronize(&VerifySystem::ShowStatusForm);
    for (int i = 0; i < WaitSteps; ++i) {
        Pause(WaitStepMs);
        if (Cancelled) break;
    }
}

// The default, then back to the clock under test, whose watch is held until EndWatch. A clock
// not set under the watch is not tested; what the chip runs at instead is read back. A pass
// cancelled (the utility closes) before the default is written writes neither; once the default
// is written, the clock under test follows all the same, so that no close leaves the chip at the
// default.
bool VerifySystem::SetClockUnderTest() {
    bool set =
        Support.SetCpuClock(Support.DefaultCpuClock, true, [this] { return Cancelled.load(); });
    if (!set && Cancelled) return false;
    if (!set || !Support.SetCpuClock(Support.CpuClock, false)) {
        Failed = ClockNotSet = true;
        Support.RefreshClocks();
        return false;
    }
    return true;
}

// So that the close requests find the windows of programs just started (bounded: one may never
// open any).
void VerifySystem::AwaitWindows() {
    for (HANDLE process : Processes)
        if (process) WaitForInputIdle(process, ReadyWaitMs);
}

void VerifySystem::Finish() {
    AskProgramsToClose();
    AwaitProgramsEnd();
    EndWatch();
    for (HANDLE& process : Processes) {
        if (process) CloseHandle(process);
        process = nullptr;
    }
    Synchronize(&VerifySystem::CloseStatusForm);
}

void VerifySystem::AskProgramsToClose() {
    // A title alone may name another program's window: only the processes of this pass are asked.
    for (const char* title : WindowTitles) {
        WindowSearch search = {title, ProcessIds, ProgramCount, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.Found) PostMessageA(search.Found, WM_CLOSE, 0, 0);
    }
}

void VerifySystem::AwaitProgramsEnd() {
    HANDLE running[ProgramCount];
    DWORD count = 0;
    for (HANDLE process : Processes)
        if (process) running[count++] = process;
    if (count == 0) return;
    DWORD result = WaitForPrograms(count, running, EndWaitMs);
    if (result < WAIT_OBJECT_0 + count) return;
    // A program that ignored its close request, or showed no window, must not hold the pass
    // (and the disabled utility) for ever; the clock then counts as not tested.
    Failed = true;
    for (DWORD i = 0; i < count; ++i)
        if (WaitForSingleObject(running[i], 0) == WAIT_TIMEOUT) TerminateProcess(running[i], 1);
    WaitForMultipleObjects(count, running, TRUE, KillWaitMs);
}

// Under the watch's own lock, so that no clock change re-arms the thread while it stops.
void VerifySystem::EndWatch() { Support.EndWatchdogThread(); }
