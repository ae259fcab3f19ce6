#pragma once
// A window of this thread that only collects what is posted to it: where an exit watcher's close
// request goes in a test.
#include <gtest/gtest.h>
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

// A program that holds the watcher's named event and set it while no watcher ran asked nothing of
// the next one: the watcher comes up with the event clear; then a request made now asks for the
// close (Request), or its stop ends it without one.
template <class Watcher>
void ExpectEarlierRequestIsNone(const char* EventName, bool Request) {
    HANDLE other = CreateEventA(nullptr, FALSE, FALSE, EventName);
    ASSERT_NE(other, nullptr);
    SetEvent(other);
    CloseTarget target;
    auto* watcher = new Watcher(target.Wnd, true);
    EXPECT_EQ(WaitForSingleObject(other, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the request made before the start is still set";
    watcher->Resume();
    if (Request) SetEvent(other);
    else watcher->Stop();
    watcher->WaitFor();
    EXPECT_EQ(target.GotClose(), Request);
    delete watcher;
    CloseHandle(other);
}
