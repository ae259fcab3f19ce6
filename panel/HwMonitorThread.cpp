#include "panel/HwMonitorThread.h"

#include "panel/HwMonitorUnit.h"

HwMonitorThread::HwMonitorThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

namespace {
const DWORD RefreshPeriodMs = 1000;
}

// The readings are taken here; the refresh hands the labels to the main thread itself.
void HwMonitorThread::Execute() {
    // PausePoint holds the thread while the panel is closed, between two refreshes, and answers
    // false once it is terminated; the close query's wait for it does not wait out the rest.
    while (PausePoint()) {
        // Nothing may escape out of the thread's body.
        try {
            if (HwMonitorForm) HwMonitorForm->UpdateValues();
        } catch (...) {}
        Rest(RefreshPeriodMs);
    }
}
