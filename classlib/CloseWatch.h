#pragma once
// A worker that turns a named auto-reset event into a close request (WM_CLOSE) of one window: any
// process that opens the event and sets it closes the window, as a program's own Exit does. The
// utility's exit watcher and the launcher's are such watchers.
//
// A request made before the watcher opened the event is no request to it: the event is cleared
// when it is opened (a program that holds the event and set it while nobody watched, or the last
// run of the same program, which holds it until its very end). Stop ends the watch without a
// request, through an event of the watcher's own: a set named event would outlive this run for as
// long as any process holds it, and close the next one at once.
#include <windows.h>

#include "classlib/Thread.h"

class TCloseWatch : public TThread {
public:
    // Creates the event (or opens the existing one); the body starts once the object is whole.
    TCloseWatch(const char* EventName, HWND Window, const TCreateSuspended& CreateSuspended);
    ~TCloseWatch() override;  // the owner has waited for the body

    void Stop();

    HANDLE ExitEvent;  // null when another kind of object holds the name

protected:
    void Execute() override;

private:
    HANDLE StopEvent;
    HWND Window;
};
