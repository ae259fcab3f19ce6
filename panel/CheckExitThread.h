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

    // Ends the watch without asking for a close. The watcher is woken through an event of its
    // own: a set named event would outlive this run for as long as any process holds it, and
    // end the next start at once.
    void Stop();

    HANDLE ExitEvent;  // null when another kind of object holds the name

protected:
    void Execute() override;

private:
    HANDLE StopEvent;
    HWND MainWindow;
};
