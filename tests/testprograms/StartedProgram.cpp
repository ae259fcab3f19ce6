/*
 * Starts each test program as its own process at a given screen position and then watches it from
 * outside. Windows are found by enumerating top-level windows and keeping only those whose owning
 * process id is the started one; the end and exit code come from the process handle; pictures come
 * from a copy of the client area as the screen shows it. A Started object owns its process handle
 * from construction to destruction and closes the thread handle at once. StartAll pairs the
 * programs, in the order TestProgramsBegin gives them, with kPositions entry by entry.
 */
#include "StartedProgram.h"

#include <string.h>
#include <string>

namespace {

// Passed to VisitWindow through the LPARAM. With a title it is a search that fills `found` and
// stops; with a null title it is a count that fills `shown` and visits every window.
struct WindowSearch {
    DWORD process;
    const char* title;  // null: count every shown window
    HWND found;
    int shown;
};

// Returning FALSE stops EnumWindows, which happens only on a title match. Windows of other
// processes are skipped before anything else is looked at.
BOOL CALLBACK VisitWindow(HWND window, LPARAM context) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.process) return TRUE;
    if (!search.title) {
        if (IsWindowVisible(window)) ++search.shown;
        return TRUE;
    }
    char title[256] = {};
    // A hidden window never matches, even with the right title. A zero return from GetWindowTextA,
    // for an empty title or a failure, also rejects the window.
    if (IsWindowVisible(window) && GetWindowTextA(window, title, sizeof(title)) &&
        strcmp(title, search.title) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

Started::Started(const TestProgram& program, POINT at) : program_(program), info_() {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    // Only the position is requested, so the program chooses its own size and how it first shows.
    startup.dwFlags = STARTF_USEPOSITION;
    startup.dwX = DWORD(at.x);
    startup.dwY = DWORD(at.y);
    // CreateProcessA may write into the command line, so it gets a modifiable copy. The bare name
    // is resolved from the current directory, which the tests set.
    std::string command = program.exe;
    // A null environment means the child inherits this process's environment, which is how the
    // tests hand the ignore-close and no-window lists over.
    started_ = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &info_) != 0;
    if (started_) CloseHandle(info_.hThread);
}

Started::~Started() {
    if (!started_) return;
    // A zero wait tells whether the process still runs. If it does, it is terminated with code 1
    // and given up to kEndWaitMs to go.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, kEndWaitMs);
    }
    CloseHandle(info_.hProcess);
}

HWND Started::Window(DWORD ms) const {
    // Polls every 50 ms and always searches once, even when `ms` is 0. With `ms` of 1000 that is
    // searches at waited 0, 50, and so on up to 1000: 21 searches and 20 sleeps.
    for (DWORD waited = 0;; waited += 50) {
        WindowSearch search = {info_.dwProcessId, program_.title, nullptr, 0};
        EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found || waited >= ms) return search.found;
        Sleep(50);
    }
}

int Started::ShownWindows() const {
    WindowSearch search = {info_.dwProcessId, nullptr, nullptr, 0};
    EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

bool Started::Ended(DWORD ms, DWORD* code) const {
    // A timeout and a failed wait both give false; `code` is filled only when the process has
    // ended.
    if (WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return false;
    if (code) GetExitCodeProcess(info_.hProcess, code);
    return true;
}

bool Started::WaitedForInput() const {
    // WaitForInputIdle returns 0 once the program is idle; a timeout or failure gives false.
    return WaitForInputIdle(info_.hProcess, kWindowWaitMs) == 0;
}

const POINT kPositions[3] = {{0, 0}, {340, 30}, {680, 60}};

std::vector<std::unique_ptr<Started>> StartAll() {
    std::vector<std::unique_ptr<Started>> started;
    const POINT* at = kPositions;
    for (const TestProgram* p = TestProgramsBegin(); p != TestProgramsEnd(); ++p, ++at)
        started.emplace_back(new Started(*p, *at));
    return started;
}

// The window's pixels are copied with BitBlt into a bitmap compatible with its DC. The old object
// is put back before GetDIBits, so the bitmap is no longer selected when it is read. A negative
// height asks for rows top-down at 32 bits, one uint32_t per pixel, so a 320 by 240 client area
// gives 76800 values and an empty one gives none.
std::vector<uint32_t> Capture(HWND window) {
    RECT area;
    GetClientRect(window, &area);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(size_t(area.right) * size_t(area.bottom));
    GetDIBits(memory, bitmap, 0, UINT(area.bottom), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return pixels;
}

bool Answers(HWND window, UINT timeoutMs) {
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG returns at once for a thread the system considers hung. A zero result, from
    // that or from the timeout, means it does not answer.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}
