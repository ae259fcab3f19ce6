#include "panel/HwMonitorThread.h"

#include "panel/HwMonitorUnit.h"

HwMonitorThread::HwMonitorThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

void HwMonitorThread::Execute() {
    // PausePoint holds the thread while the panel is closed, between two refreshes, and answers
    // false once it is terminated.
    while (PausePoint()) {
        try {
            Synchronize([] {
                // Nothing may escape into the waiting worker, nor out of its body.
                try {
                    if (HwMonitorForm) HwMonitorForm->UpdateValues();
                } catch (...) {}
            });
        } catch (...) {}
        Sleep(1000);
    }
}
