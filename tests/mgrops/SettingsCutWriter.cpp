// The settings writer that the power-cut test ends hard: in the working directory the test gives
// it, it rewrites the keys of section "Overclock" through the manager, write `first` + n giving
// its key the value `first` + n, and shows how far it has come in the test's memory.
//   mgrops_settings_writer MAPPING FIRST TEST_PROCESS_ID
// It ends by itself after its count of writes or its time, or as soon as the test has gone.
#include <windows.h>
#include <stdlib.h>
#include <string>

#include "SettingsCut.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

LONGLONG Counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void WriteAll(CutProgress& progress, long first, HANDLE test) {
    DWORD begun = GetTickCount();
    for (LONG n = 0; n < kCutWriterMaxWrites; ++n) {
        if (WaitForSingleObject(test, 0) != WAIT_TIMEOUT) return;
        if (GetTickCount() - begun > kCutWriterMaxMs) return;
        long value = first + n;
        LONGLONG start = Counter();
        progress.startedAt = start;
        InterlockedExchange(&progress.started, n + 1);
        bool written = Support.WriteIniString("Overclock", kCutKeys[value % kCutKeyCount],
                                              std::to_string(value).c_str());
        progress.ticksWriting += Counter() - start;
        if (!written) InterlockedIncrement(&progress.failed);
        InterlockedExchange(&progress.done, n + 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, argv[1]);
    if (!mapping) return 3;
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(CutProgress));
    HANDLE test = OpenProcess(SYNCHRONIZE, FALSE, strtoul(argv[3], nullptr, 10));
    int result = 4;
    if (view && test) {
        WriteAll(*static_cast<CutProgress*>(view), strtol(argv[2], nullptr, 10), test);
        result = 0;
    }
    if (test) CloseHandle(test);
    if (view) UnmapViewOfFile(view);
    CloseHandle(mapping);
    return result;
}
