#include "panel/CheckExitThread.h"

namespace {

// A request to end that was made before this run (by a program that holds the event and set it
// while no utility ran) is no request to it.
HANDLE OpenExitEvent() {
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, "TachyraExitSharedEvent");
    if (event) ResetEvent(event);
    return event;
}

}  // namespace

CheckExitThread::CheckExitThread(HWND MainWindow, TCreateSuspended CreateSuspended)
    : TThread(CreateSuspended),
      ExitEvent(OpenExitEvent()),
      StopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      MainWindow(MainWindow) {}

CheckExitThread::~CheckExitThread() {
    if (ExitEvent) CloseHandle(ExitEvent);
    if (StopEvent) CloseHandle(StopEvent);
}

void CheckExitThread::Stop() {
    Terminate();
    if (StopEvent) SetEvent(StopEvent);
}

void CheckExitThread::Execute() {
    // The stop comes first: a request that arrives with it is left for no one rather than taken.
    // Without the exit event only the stop ends the wait; a failed wait asks for nothing, or the
    // utility would end as soon as it starts.
    HANDLE waits[] = {StopEvent, ExitEvent};
    DWORD count = ExitEvent ? 2 : 1;
    if (WaitForMultipleObjects(count, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 && !Terminated())
        PostMessageA(MainWindow, WM_CLOSE, 0, 0);
}
