#include "panel/CheckExitThread.h"

CheckExitThread::CheckExitThread(HWND MainWindow, TCreateSuspended CreateSuspended)
    : TThread(CreateSuspended),
      ExitEvent(CreateEventA(nullptr, FALSE, FALSE, "TachyraExitSharedEvent")),
      MainWindow(MainWindow) {}

CheckExitThread::~CheckExitThread() {
    if (ExitEvent) CloseHandle(ExitEvent);
}

void CheckExitThread::Execute() {
    // Only a wait that ended by the signal asks for the close: a failed wait (no event) would
    // otherwise end the utility as soon as it starts.
    if (WaitForSingleObject(ExitEvent, INFINITE) == WAIT_OBJECT_0 && !Terminated())
        PostMessageA(MainWindow, WM_CLOSE, 0, 0);
}
