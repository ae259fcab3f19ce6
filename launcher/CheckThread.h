#pragma once
// The launcher's exit watcher: turns the named event "QvTrayiconSharedEvent" into a close request
// of the launcher's window. The launcher's Exit sets the event, and so may any other process.
#include <windows.h>

#include "classlib/Thread.h"

class CheckThread : public TThread {
public:
    // Creates the event (or opens the existing one); the body starts once the object is whole.
    CheckThread(HWND Window, TCreateSuspended CreateSuspended);
    ~CheckThread() override;  // the owner has waited for the body

    // Ends the watch without asking for a close, through an event of the watcher's own: a set
    // named event would outlive this launcher for as long as any process holds it, and end the
    // next one at once.
    void Stop();

    HANDLE ExitEvent;  // null when the event could not be created

protected:
    void Execute() override;

private:
    HANDLE StopEvent;
    HWND Window;
};
