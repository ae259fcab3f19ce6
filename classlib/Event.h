#pragma once
// Kernel event objects, named or not.
#include <windows.h>

#include "classlib/AnsiString.h"

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

class TEvent {
public:
    // An existing event of the same Name is opened; an empty Name makes an unnamed event. When
    // the event cannot be created Handle() is null and WaitFor answers wrError.
    TEvent(LPSECURITY_ATTRIBUTES EventAttributes, bool ManualReset, bool InitialState,
           const AnsiString& Name);
    ~TEvent();
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    void SetEvent();
    void ResetEvent();
    TWaitResult WaitFor(DWORD Timeout);  // milliseconds or INFINITE
    HANDLE Handle() const { return EventHandle; }
    DWORD LastError() const { return CreateError; }

private:
    HANDLE EventHandle;
    DWORD CreateError = 0;
};
