#include "classlib/CloseWatch.h"

namespace {

HANDLE OpenCleared(const char* Name) {
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, Name);
    if (event) ResetEvent(event);
    return event;
}

}  // namespace

TCloseWatch::TCloseWatch(const char* EventName, HWND Window,
                         const TCreateSuspended& CreateSuspended)
    : TThread(CreateSuspended),
      ExitEvent(OpenCleared(EventName)),
      StopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      Window(Window) {}

TCloseWatch::~TCloseWatch() {
    if (ExitEvent) CloseHandle(ExitEvent);
    if (StopEvent) CloseHandle(StopEvent);
}

void TCloseWatch::Stop() {
    Terminate();
    if (StopEvent) SetEvent(StopEvent);
}

void TCloseWatch::Execute() {
    // The stop comes first: a request that arrives with it is left for no one rather than taken.
    // Without the named event only the stop ends the wait; a failed wait asks for nothing, or the
    // program would close as soon as it starts.
    HANDLE waits[] = {StopEvent, ExitEvent};
    DWORD count = ExitEvent ? 2 : 1;
    if (WaitForMultipleObjects(count, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 && !Terminated())
        PostMessageA(Window, WM_CLOSE, 0, 0);
}
