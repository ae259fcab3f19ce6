#pragma once
// Turns the named exit event "TachyraExitSharedEvent" into a close request of the main window.
// Any process that opens the event and sets it ends the utility, as the Exit button does.
#include "classlib/CloseWatch.h"

class CheckExitThread : public TCloseWatch {
public:
    explicit CheckExitThread(HWND MainWindow, TCreateSuspended CreateSuspended = false)
        : TCloseWatch("TachyraExitSharedEvent", MainWindow, CreateSuspended) {}
};
