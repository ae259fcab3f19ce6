/*
 * Wraps one kernel event handle. The constructor creates or opens the event and keeps its creation
 * error. Each operation does nothing when creation failed, WaitFor then answers wrError, and the
 * destructor closes the handle.
 */
#include "classlib/Event.h"

TEvent::TEvent(LPSECURITY_ATTRIBUTES EventAttributes, bool ManualReset, bool InitialState,
               const AnsiString& Name)
    : EventHandle(CreateEventA(EventAttributes, ManualReset, InitialState,
                               Name.IsEmpty() ? nullptr : Name.c_str())) {
    // GetLastError is read at once, before another call can overwrite it; 0 marks success.
    CreateError = EventHandle ? 0 : GetLastError();
}

TEvent::~TEvent() {
    if (EventHandle) CloseHandle(EventHandle);
}

void TEvent::SetEvent() {
    if (EventHandle) ::SetEvent(EventHandle);
}

void TEvent::ResetEvent() {
    if (EventHandle) ::ResetEvent(EventHandle);
}

TWaitResult TEvent::WaitFor(DWORD Timeout) {
    if (!EventHandle) return wrError;
    switch (WaitForSingleObject(EventHandle, Timeout)) {
    case WAIT_OBJECT_0: return wrSignaled;
    case WAIT_TIMEOUT: return wrTimeout;
    case WAIT_ABANDONED: return wrAbandoned;
    default: return wrError;
    }
}
