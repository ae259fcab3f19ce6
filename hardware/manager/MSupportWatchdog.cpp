// The manager's side of the watchdog thread: every clock change is watched, and the last thread
// goes with the manager.
#include "hardware/manager/MSupport.h"

#include "hardware/manager/DisableWD.h"

bool MSupport::WatchClockChange(bool autoStop, const std::function<void()>& change) {
    return DisableWDThread::Watch(WatchdogThread, autoStop, change);
}

void MSupport::EndWatchdogThread() { DisableWDThread::End(WatchdogThread); }
