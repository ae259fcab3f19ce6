// One test program (which one the build says: QV_TESTPROGRAM_EXE): a window with a moving load
// picture that ends on WM_CLOSE, and that stops answering for good once the board runs its
// processor above its stable clock, as a program does on a machine that is failing.
#include <windows.h>
#include <string>
#include "tools/testprograms/BoardState.h"
#include "tools/testprograms/TestPrograms.h"

namespace {

const char kWindowClass[] = "QvTestProgram";
const UINT_PTR kFrameTimer = 1;
const UINT kFrameMs = 40;
const UINT kBoardPollMs = 500;
const int kWidth = 320, kHeight = 240;

struct ProgramState {
    const TestProgram* row;
    bool ignoreClose;
    unsigned frame;
};
ProgramState program;

// Never answers again and never ends: only TerminateProcess (or the machine's reset) ends it.
[[noreturn]] void StopAnswering() {
    for (;;) Sleep(INFINITE);
}

// No board device (none installed): nothing to follow, the program runs normally.
void WatchBoard() {
    std::string report;
    if (ReadBoardReport(report) && ReportSaysUnstable(report)) StopAnswering();
}

void CALLBACK BoardTimer(HWND, UINT, UINT_PTR, DWORD) { WatchBoard(); }

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    // Drawn off screen and copied at once, so the picture never flickers.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    program.row->draw(memory, area, program.frame);
    BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam != kFrameTimer) break;
        ++program.frame;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
    case WM_CLOSE:
        if (program.ignoreClose) return 0;
        // Destroyed with its redraw off, the window goes without the hide that would first hand
        // it back to the window manager: Wine's X driver waits up to two seconds for that answer,
        // which a display without one never gives, and the verification waits for this end.
        SendMessageA(window, WM_SETREDRAW, FALSE, 0);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kFrameTimer);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateProgramWindow(HINSTANCE instance, int show) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassA(&windowClass)) return nullptr;

    // Where the starter asked (STARTF_USEPOSITION), else where the system puts a new window.
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (startup.dwFlags & STARTF_USEPOSITION) {
        x = int(startup.dwX);
        y = int(startup.dwY);
    }
    HWND window = CreateWindowExA(0, kWindowClass, program.row->title, WS_OVERLAPPEDWINDOW, x, y,
                                  kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    SetTimer(window, kFrameTimer, kFrameMs, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    return window;
}

int Run(HINSTANCE instance, int show) {
    if (!EnvironmentLists(kNoWindowVariable, program.row->exe) &&
        !CreateProgramWindow(instance, show))
        return 1;
    UINT_PTR boardTimer = SetTimer(nullptr, 0, kBoardPollMs, BoardTimer);
    WatchBoard();
    MSG message;
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    KillTimer(nullptr, boardTimer);
    return got == 0 ? int(message.wParam) : 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    program.row = FindTestProgram(QV_TESTPROGRAM_EXE);
    if (!program.row) return 1;
    program.ignoreClose = EnvironmentLists(kIgnoreCloseVariable, program.row->exe);
    return Run(instance, show);
}
