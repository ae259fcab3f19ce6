// The manager alone on the machine, for the hang-and-reset runs: `Support` starts up before main
// (with the recovery when a watched change never ended), then, when asked, the CPU clock is
// stepped once under the watch. What happened is reported on stdout; the program then holds, as
// the utility does, until "TachyraExitSharedEvent" is set.
//
//   MachineProbe.exe [STEP_MHZ]
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include "hardware/manager/MSupport.h"

int main(int argc, char** argv) {
    if (AlreadyRunning) {
        return 1;
    }
    HANDLE exitEvent = CreateEventA(nullptr, FALSE, FALSE, "TachyraExitSharedEvent");
    printf("clockgen=%s\n", Support.ClockGen ? "yes" : "no");
    printf("default=%.2f\n", Support.DefaultCpuClock);
    printf("started=%.1f\n", Support.CpuClock);
    if (argc > 1 && Support.ClockGen) {
        Support.SetCpuClock(Support.CpuClock + atof(argv[1]), true);
        // Said at once: the watch lasts ten seconds, and on a busy machine the read-back below
        // can take most of them, so the machine is hung on this line rather than on "ready".
        printf("watched\n");
        fflush(stdout);
        Support.RefreshClocks();
        printf("stepped=%.1f\n", Support.CpuClock);
    }
    printf("ready\n");
    fflush(stdout);
    WaitForSingleObject(exitEvent, INFINITE);
    CloseHandle(exitEvent);
    CloseHandle(InstanceMutex);
    return 0;
}
