#pragma once
// The launcher's exit watcher: turns the named event "QvTrayiconSharedEvent" into a close request
// of the launcher's window. The launcher's Exit sets the event, and so may any other process.
#include "classlib/CloseWatch.h"

class CheckThread : public TCloseWatch {
public:
    CheckThread(HWND Window, TCreateSuspended CreateSuspended)
        : TCloseWatch("QvTrayiconSharedEvent", Window, CreateSuspended) {}
};
