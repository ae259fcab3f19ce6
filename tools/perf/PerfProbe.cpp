// perfprobe: measures the programs from outside, for tools/perf.sh.
//   perfprobe start PROGRAM CLASS RUNS   starts the program RUNS times, each time until a visible
//                                        window of that class is up, then ends it; prints the
//                                        milliseconds of each start and their median
//   perfprobe exit PROGRAM IDLE [WAY]    starts the utility until its main window is visible,
//                                        leaves it idle for IDLE seconds, makes the way out ready
//                                        and asks for it; prints the milliseconds of the start and
//                                        of the exit (the request to the end of the process, or
//                                        "none" when it did not end within a minute). WAY: idle
//                                        (the exit event, the default), notice (the exit event
//                                        with the Over Clock notice up), panel (a close request
//                                        to the open Over Clock panel), logoff (the session's
//                                        query and end), verify (the exit event while a
//                                        verification's "Testing..." window is up; a "Result" box
//                                        shown meanwhile is answered, and when it showed is
//                                        printed as box), warning (the session's query and end
//                                        while the "Warning!" of Verify is up), result (the same
//                                        while the "Result" box of a passed verification is up)
//   perfprobe request COUNT              one driver request's round trip, in microseconds
//   perfprobe counts PROGRAM             kernel handles and GDI objects of a running program
//   perfprobe steps COUNT                COUNT clock steps through the Over Clock panel's buttons
//                                        of the running utility, alternately up and down
// Exit code 0 on success, 1 on a failure, 2 for bad usage.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hardware/access/DriverRequests.h"
#include "tests/support/ProcessCounts.h"
#include "tools/uictl/UiControl.h"

namespace {

const DWORD kWindowWaitMs = 60000;
const DWORD kEndWaitMs = 60000;
const char kExitEvent[] = "TachyraExitSharedEvent";
const char kUtility[] = "QvPanel.exe";

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

int Fail(const char* What) {
    std::fprintf(stderr, "perfprobe: %s\n", What);
    return 1;
}

struct WindowSearch {
    DWORD Pid;
    const char* Class;
    HWND Found;
};

BOOL CALLBACK MatchWindow(HWND Window, LPARAM Param) {
    auto* search = reinterpret_cast<WindowSearch*>(Param);
    DWORD pid = 0;
    GetWindowThreadProcessId(Window, &pid);
    char name[64];
    if (pid != search->Pid || !IsWindowVisible(Window) ||
        !GetClassNameA(Window, name, sizeof(name)) || lstrcmpiA(name, search->Class) != 0)
        return TRUE;
    search->Found = Window;
    return FALSE;
}

HWND VisibleWindow(DWORD Pid, const char* Class) {
    WindowSearch search = {Pid, Class, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

bool SetExitEvent() {
    HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, kExitEvent);
    if (!event) return false;
    BOOL set = SetEvent(event);
    CloseHandle(event);
    return set != FALSE;
}

// The utility ends on its exit event, any other program on a close message to its window.
bool EndProgram(const PROCESS_INFORMATION& Process, HWND Window, bool Utility) {
    if (Utility) {
        if (!SetExitEvent()) return false;
    } else {
        PostMessageA(Window, WM_CLOSE, 0, 0);
    }
    return WaitForSingleObject(Process.hProcess, kEndWaitMs) == WAIT_OBJECT_0;
}

// A program that was started and has shown its window.
struct Run {
    PROCESS_INFORMATION Process = {};
    HWND Window = nullptr;
    double StartMs = 0;
};

// Ends the program (by force when it does not end by itself) and closes its handles; true when
// it ended by itself.
bool Finish(Run& Started, bool Utility) {
    bool ended = EndProgram(Started.Process, Started.Window, Utility);
    if (!ended) TerminateProcess(Started.Process.hProcess, 1);
    CloseHandle(Started.Process.hThread);
    CloseHandle(Started.Process.hProcess);
    return ended;
}

// From CreateProcess to the first visible window of the class, polled every millisecond. False,
// with the program ended, when no window came.
bool StartShown(const std::string& Program, const char* Class, bool Utility, Run& Started) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    std::string command = "\"" + Program + "\"";
    double begin = Now();
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &Started.Process))
        return false;
    while (!(Started.Window = VisibleWindow(Started.Process.dwProcessId, Class)) &&
           Now() - begin < kWindowWaitMs &&
           WaitForSingleObject(Started.Process.hProcess, 1) == WAIT_TIMEOUT) {}
    Started.StartMs = Now() - begin;
    if (Started.Window) return true;
    Finish(Started, Utility);
    return false;
}

int Start(const std::string& Program, const char* Class, int Runs) {
    bool utility =
        lstrcmpiA(Program.substr(Program.find_last_of("\\/") + 1).c_str(), kUtility) == 0;
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        Run run;
        if (!StartShown(Program, Class, utility, run) || !Finish(run, utility))
            return Fail("the program showed no window or did not end");
        std::printf("start %.1f\n", run.StartMs);
        times.push_back(run.StartMs);
        Sleep(500);  // the prefix's services settle between two starts
    }
    std::sort(times.begin(), times.end());
    std::printf("median %.1f\n", times[times.size() / 2]);
    return 0;
}

int Request(int Count) {
    HANDLE device = CreateFileA("\\\\.\\Qv_I2cIo", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) return Fail("the driver's device cannot be opened");
    double begin = Now();
    for (int i = 0; i < Count; ++i) {
        driver_request::PciConfigWord request = {};
        DWORD returned = 0;
        if (!DeviceIoControl(device, driver_request::ReadPciConfigWord, &request, sizeof(request),
                             &request, sizeof(request), &returned, nullptr)) {
            CloseHandle(device);
            return Fail("the driver refused a request");
        }
    }
    double took = Now() - begin;
    CloseHandle(device);
    std::printf("request_us %.1f\n", took * 1000.0 / Count);
    return 0;
}

// GDI objects live in the process itself, and Wine does not count them for another process:
// each possible handle index is asked in the process by a thread of its own that runs
// GetObjectType (gdi32 lies at the same address in every process). Indices are handed out from
// the lowest free one, so the sweep ends a good stretch past the last live object.
long GdiObjects(HANDLE Process) {
    auto objectType = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("gdi32.dll"), "GetObjectType")));
    if (!objectType) return -1;
    const UINT_PTR stretch = 1024;
    long count = 0;
    for (UINT_PTR index = 1, last = 0; index < 0x10000 && index <= last + stretch; ++index) {
        HANDLE thread = CreateRemoteThread(Process, nullptr, 0, objectType,
                                           reinterpret_cast<void*>(index), 0, nullptr);
        if (!thread) return -1;
        DWORD type = 0;
        WaitForSingleObject(thread, INFINITE);
        GetExitCodeThread(thread, &type);
        CloseHandle(thread);
        if (type) {
            ++count;
            last = index;
        }
    }
    return count;
}

int Counts(const std::string& Program) {
    DWORD pid = uictl::FindProcess(Program);
    if (!pid) return Fail("no such process");
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
    if (!process) return Fail("the process cannot be opened");
    // Taken before the sweep, whose threads hold handles of their own while they run.
    long handles = KernelHandlesOf(pid);
    long gdi = GdiObjects(process);
    CloseHandle(process);
    if (handles < 0 || gdi < 0) return Fail("no counts");
    std::printf("handles %ld\ngdi %ld\n", handles, gdi);
    return 0;
}

// A press and release sent to the button panel: the utility's main thread has handled the click,
// and with it the clock step, when the release returns.
bool ClickAndWait(const uictl::Window& Button) {
    LPARAM at = MAKELPARAM((Button.Screen.right - Button.Screen.left) / 2,
                           (Button.Screen.bottom - Button.Screen.top) / 2);
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(Button.Handle, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_NORMAL,
                               kEndWaitMs, &result) &&
           SendMessageTimeoutA(Button.Handle, WM_LBUTTONUP, 0, at, SMTO_NORMAL, kEndWaitMs,
                               &result);
}

// Waits until Done holds, by the clock: a look at the windows of another process takes its own
// time, more so on a loaded machine.
template <class Condition>
bool WaitUntil(Condition Done, DWORD TimeoutMs) {
    for (DWORD begin = GetTickCount(); !Done(); Sleep(50))
        if (GetTickCount() - begin >= TimeoutMs) return false;
    return true;
}

bool FindVisible(DWORD Pid, const std::string& Path, uictl::Window& Found) {
    return WaitUntil(
        [&] { return uictl::Find(Pid, Path, Found) && Found.Visible && Found.Enabled; },
        kWindowWaitMs);
}

// Opens the Over Clock panel as a user does and answers the notice that its first opening shows
// (a later one shows none). The click is handled when the panel is open and the main thread
// answers a sent message with the main window still enabled: inside the notice's modal loop it
// answers too, but with the main window disabled.
bool OpenOverClockPanel(DWORD Pid, const uictl::Window& PanelButton) {
    HWND main = GetAncestor(PanelButton.Handle, GA_ROOT);
    if (!uictl::PostClick(PanelButton)) return false;
    return WaitUntil(
        [&] {
            uictl::Window notice, panel;
            if (uictl::Find(Pid, "TOverClkMsgForm.Button1", notice) && notice.Visible) {
                PostMessageA(notice.Handle, BM_CLICK, 0, 0);
                return false;
            }
            DWORD_PTR result = 0;
            return uictl::Find(Pid, "TOverclockForm", panel) && panel.Enabled &&
                   SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, kEndWaitMs, &result) &&
                   IsWindowEnabled(main);
        },
        kWindowWaitMs);
}

// ---- the ways out ----

DWORD PidOf(const Run& Started) { return Started.Process.dwProcessId; }

// Each way is made ready on the idle utility, and Target is what its request goes to.
bool NothingToPrepare(const Run&, HWND&) { return true; }

// The notice's modal loop runs once the notice is shown and its thread answers a sent message.
bool ShowNotice(const Run& Started, HWND&) {
    uictl::Window button;
    if (!FindVisible(PidOf(Started), "TMainForm.OverClock", button) || !uictl::PostClick(button))
        return false;
    return WaitUntil(
        [&] {
            uictl::Window notice;
            DWORD_PTR result = 0;
            return uictl::Find(PidOf(Started), "TOverClkMsgForm", notice) && notice.Visible &&
                   SendMessageTimeoutA(notice.Handle, WM_NULL, 0, 0, SMTO_NORMAL, kEndWaitMs,
                                       &result);
        },
        kWindowWaitMs);
}

bool OpenPanel(const Run& Started, HWND& Target) {
    uictl::Window button, panel;
    if (!FindVisible(PidOf(Started), "TMainForm.OverClock", button) ||
        !OpenOverClockPanel(PidOf(Started), button) ||
        !uictl::Find(PidOf(Started), "TOverclockForm", panel))
        return false;
    Target = panel.Handle;
    return true;
}

// Verify on the open panel, until its "Warning!" is up and its modal loop answers.
bool ShowWarning(const Run& Started, HWND& Target) {
    uictl::Window verify, ok;
    if (!OpenPanel(Started, Target) ||
        !FindVisible(PidOf(Started), "TOverclockForm.Verify", verify) || !uictl::PostClick(verify) ||
        !FindVisible(PidOf(Started), "TOKBottomDlg.OKBtn", ok))
        return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(GetAncestor(ok.Handle, GA_ROOT), WM_NULL, 0, 0, SMTO_NORMAL,
                               kEndWaitMs, &result) != 0;
}

// OK in the warning, until the pass shows its "Testing..." window.
bool StartVerification(const Run& Started, HWND& Target) {
    if (!ShowWarning(Started, Target)) return false;
    return WaitUntil(
        [&] {
            uictl::Window ok;
            if (uictl::Find(PidOf(Started), "TOKBottomDlg.OKBtn", ok) && ok.Visible && ok.Enabled)
                PostMessageA(ok.Handle, BM_CLICK, 0, 0);
            return uictl::Shown(PidOf(Started), "Testing...");
        },
        kWindowWaitMs);
}

// A whole pass, until its "Result" box waits for its OK.
bool ShowResult(const Run& Started, HWND& Target) {
    return StartVerification(Started, Target) &&
           WaitUntil([&] { return uictl::Shown(PidOf(Started), "Result"); }, kWindowWaitMs);
}

bool RequestExit(const Run&, HWND) { return SetExitEvent(); }
bool RequestClose(const Run&, HWND Target) { return PostMessageA(Target, WM_CLOSE, 0, 0) != FALSE; }
bool RequestLogoff(const Run& Started, HWND) {
    return uictl::EndSession(PidOf(Started)) == uictl::Logoff::Agreed;
}

struct ExitWay {
    const char* Name;
    bool (*Prepare)(const Run&, HWND& Target);
    bool (*Request)(const Run&, HWND Target);
    const char* HoldingBox;  // the title of a box the way may wait on, answered with OK
};

const ExitWay kExitWays[] = {
    {"idle", NothingToPrepare, RequestExit, nullptr},
    {"notice", ShowNotice, RequestExit, nullptr},
    {"panel", OpenPanel, RequestClose, nullptr},
    {"logoff", NothingToPrepare, RequestLogoff, nullptr},
    {"verify", StartVerification, RequestExit, "Result"},
    {"warning", ShowWarning, RequestLogoff, nullptr},
    {"result", ShowResult, RequestLogoff, nullptr},
};

// Until the process has ended, at most kEndWaitMs after Begin; a holding box is answered
// whenever it shows, and BoxMs is when it first did (after Begin), or negative.
bool AwaitEnd(const Run& Started, const char* Box, double Begin, double& BoxMs) {
    BoxMs = -1;
    for (;;) {
        double left = kEndWaitMs - (Now() - Begin);
        if (left <= 0) return false;
        DWORD wait = DWORD(left) + 1;
        if (Box) wait = std::min<DWORD>(wait, 50);  // the look for the box between two waits
        if (WaitForSingleObject(Started.Process.hProcess, wait) == WAIT_OBJECT_0) return true;
        if (!Box || !uictl::Shown(PidOf(Started), Box)) continue;
        if (BoxMs < 0) BoxMs = Now() - Begin;
        uictl::PressButton(PidOf(Started), "OK");
    }
}

// One start of the utility, shown and then left idle for IdleSeconds, and its end by one way
// out: the start to the visible main window and the request to the end of the process.
int Exit(const std::string& Program, int IdleSeconds, const std::string& WayName) {
    const ExitWay* way = nullptr;
    for (const ExitWay& w : kExitWays)
        if (WayName == w.Name) way = &w;
    if (!way) return Fail("no such way out");
    Run run;
    if (!StartShown(Program, "TMainForm", true, run)) return Fail("the utility showed no window");
    Sleep(static_cast<DWORD>(IdleSeconds) * 1000);
    HWND target = nullptr;
    if (!way->Prepare(run, target)) {
        Finish(run, true);
        return Fail("the way out could not be made ready");
    }
    double begin = Now(), boxMs = -1;
    bool asked = way->Request(run, target);
    bool ended = asked && AwaitEnd(run, way->HoldingBox, begin, boxMs);
    double took = Now() - begin;
    if (!ended) TerminateProcess(run.Process.hProcess, 1);
    CloseHandle(run.Process.hThread);
    CloseHandle(run.Process.hProcess);
    if (!asked) return Fail("the utility refused the request");
    std::printf("start %.1f\n", run.StartMs);
    if (ended) std::printf("exit %.1f\n", took);
    else std::printf("exit none\n");
    if (way->HoldingBox) {
        if (boxMs >= 0) std::printf("box %.1f\n", boxMs);
        else std::printf("box none\n");
    }
    return 0;
}

int Steps(int Count) {
    DWORD pid = uictl::FindProcess(kUtility);
    if (!pid) return Fail("the utility is not running");
    uictl::Window panelButton, panel, up, down;
    if (!FindVisible(pid, "TMainForm.OverClock", panelButton)) return Fail("no Over Clock button");
    // An open panel is enabled, a closed one lies disabled behind the main window.
    if (!uictl::Find(pid, "TOverclockForm", panel)) return Fail("no Over Clock panel");
    if (!panel.Enabled && !OpenOverClockPanel(pid, panelButton))
        return Fail("the Over Clock panel did not open");
    if (!FindVisible(pid, "TOverclockForm.Incr", up) ||
        !FindVisible(pid, "TOverclockForm.Decr", down))
        return Fail("the Over Clock panel's steps are not there");
    double begin = Now();
    for (int i = 0; i < Count; ++i) {
        if (!ClickAndWait(i % 2 == 0 ? up : down)) {
            std::fprintf(stderr, "perfprobe: step %d of %d did not go through (error %lu)\n", i + 1,
                         Count, GetLastError());
            return 1;
        }
    }
    std::printf("steps %d\nstep_ms %.1f\n", Count, (Now() - begin) / Count);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: perfprobe start PROGRAM CLASS RUNS | exit PROGRAM IDLE [WAY] |\n"
                 "       request COUNT | counts PROGRAM | steps COUNT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string command = argv[1];
    if (command == "start" && argc == 5) return Start(argv[2], argv[3], std::atoi(argv[4]));
    if (command == "exit" && (argc == 4 || argc == 5))
        return Exit(argv[2], std::max(0, std::atoi(argv[3])), argc == 5 ? argv[4] : "idle");
    if (command == "request") return Request(std::max(1, std::atoi(argv[2])));
    if (command == "counts") return Counts(argv[2]);
    if (command == "steps") return Steps(std::max(1, std::atoi(argv[2])));
    return Usage();
}
