// What the utility's start does, without its window: the manager `Support` is constructed before
// main runs. A second instance ends at once with 1; otherwise the outcome is reported on stdout
// and the program holds, as the utility does, until "TachyraExitSharedEvent" is set.
#include <stdio.h>
#include <windows.h>

#include "hardware/manager/MSupport.h"

int main() {
    if (AlreadyRunning) {
        return 1;
    }
    // The exit event exists before "ready" is said, so a set right after it is never lost.
    HANDLE exitEvent = CreateEventA(nullptr, FALSE, FALSE, "TachyraExitSharedEvent");
    const bool open = Support.DriverHandle != 0 && Support.DriverHandle != INVALID_HANDLE_VALUE;
    printf("driver=%s\n", open ? "open" : "closed");
    printf("bios=%s\n", Support.BiosIdString.c_str());
    printf("model=%s\n", Support.BoardModel.c_str());
    printf("threads=%s\n", Support.CpuSpeedThread && Support.HwMonitorThread ? "yes" : "no");
    printf("ready\n");
    fflush(stdout);
    WaitForSingleObject(exitEvent, INFINITE);
    // Tells a script whose wait for the end ran out whether the event came or the exit hung.
    printf("ending\n");
    fflush(stdout);
    CloseHandle(exitEvent);
    CloseHandle(InstanceMutex);
    return 0;
}
