#include "launcher/CheckThread.h"

namespace {

// A request to end that was made before this launcher started (by a program that holds the event
// and set it while no launcher ran) is no request to it.
HANDLE OpenExitEvent() {
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, "QvTrayiconSharedEvent");
    if (event) ResetEvent(event);
    return event;
}

}  // namespace

CheckThread::CheckThread(HWND Window, TCreateSuspended CreateSuspended)
    : TThread(CreateSuspended),
      ExitEvent(OpenExitEvent()),
      StopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      Window(Window) {}

CheckThread::~CheckThread() {
    if (ExitEvent) CloseHandle(ExitEvent);
    if (StopEvent) CloseHandle(StopEvent);
}

void CheckThread::Stop() {
    Terminate();
    if (StopEvent) SetEvent(StopEvent);
}

void CheckThread::Execute() {
    // The stop comes first, so that a request arriving with it is not taken. Without the exit
    // event only the stop ends the wait: a failed wait asks for nothing, or the launcher would end
    // as soon as it starts.
    HANDLE waits[] = {StopEvent, ExitEvent};
    DWORD count = ExitEvent ? 2 : 1;
    if (WaitForMultipleObjects(count, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 && !Terminated())
        PostMessageA(Window, WM_CLOSE, 0, 0);
}
