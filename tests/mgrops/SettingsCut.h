#pragma once
// What the settings writer that a cut ends and the test that cuts it share: the keys it rewrites
// and how far it has come, in memory the test names.
#include <windows.h>

// Write n of a run gives key kCutKeys[n % kCutKeyCount] of section "Overclock" the value n.
const char* const kCutKeys[] = {"InWatch",          "SafeFreq",     "VoltShift",
                                "NoShowOverClkMsg", "RecoverToDef", "HWDefCPUClk"};
const int kCutKeyCount = sizeof(kCutKeys) / sizeof(kCutKeys[0]);

// The writer's own bounds, should the test never cut it.
const LONG kCutWriterMaxWrites = 20000;
const DWORD kCutWriterMaxMs = 60000;

struct CutProgress {
    volatile LONG started;           // writes begun
    volatile LONG done;              // writes returned
    volatile LONG failed;            // writes that reported a failure
    volatile LONGLONG startedAt;     // the performance counter as the latest write began
    volatile LONGLONG ticksWriting;  // the performance counter's ticks spent in the writes
};
