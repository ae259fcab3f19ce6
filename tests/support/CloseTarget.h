#pragma once
// A window of this thread that only collects what is posted to it: where an exit watcher's close
// request goes in a test.
#include <windows.h>

class CloseTarget {
public:
    CloseTarget() {
        Wnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                              nullptr);
    }
    ~CloseTarget() { DestroyWindow(Wnd); }
    CloseTarget(const CloseTarget&) = delete;
    CloseTarget& operator=(const CloseTarget&) = delete;
    bool GotClose() {
        MSG msg;
        return PeekMessageA(&msg, Wnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
    }
    HWND Wnd;
};
