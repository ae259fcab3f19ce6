#pragma once
// Turns the named exit event "TachyraExitSharedEvent" into a close request of the main window.
// Any process that opens the event and sets it ends the utility, as the Exit button does.
#include <windows.h>

#include "classlib/Thread.h"

class CheckExitThread : public TThread {
public:
    // Creates the event (or opens the existing one); the body starts once the object is whole.
    explicit CheckExitThread(HWND MainWindow, TCreateSuspended CreateSuspended = false);
    ~CheckExitThread() override;  // the owner has waited for the body

    void WakeUp() { SetEvent(ExitEvent); }

    HANDLE ExitEvent;

protected:
    void Execute() override;

private:
    HWND MainWindow;
};
