#include "launcher/CheckThread.h"

CheckThread::CheckThread(HWND Window, TCreateSuspended CreateSuspended)
    : TThread(CreateSuspended),
      ExitEvent(CreateEventA(nullptr, FALSE, FALSE, "QvTrayiconSharedEvent")),
      Window(Window) {}

CheckThread::~CheckThread() {
    if (ExitEvent) CloseHandle(ExitEvent);
}

void CheckThread::Execute() {
    // Only a wait that ended by the signal asks for the close: without an event the wait fails at
    // once, and the launcher would end as soon as it starts.
    if (WaitForSingleObject(ExitEvent, INFINITE) == WAIT_OBJECT_0 && !Terminated())
        PostMessageA(Window, WM_CLOSE, 0, 0);
}
