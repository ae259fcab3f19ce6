// perfsmbus: a hardware manager of its own (the utility must not run beside it), for
// tools/perf.sh. Prints how long the manager's start took and how many driver requests it made,
// then times COUNT byte reads of the clock generator's SMBus host, each inside the manager's SMBus
// hold, and the driver requests each one makes.
//   perfsmbus [COUNT]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "hardware/access/IoSeam.h"
#include "hardware/manager/MSupport.h"
#include "hardware/smbus/SMBusHold.h"
#include "hardware/smbus/SMBusHosts.h"

namespace {

double Now() {
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

BOOL (*PassOn)(HANDLE, DWORD, void*, DWORD, void*, DWORD, DWORD*);
void (*SleepOn)(uint32_t);
unsigned Requests;
double RequestMs, SleepMs;

BOOL CountingDeviceIoControl(HANDLE Device, DWORD Code, void* In, DWORD InSize, void* Out,
                             DWORD OutSize, DWORD* Returned) {
    ++Requests;
    double begin = Now();
    BOOL done = PassOn(Device, Code, In, InSize, Out, OutSize, Returned);
    RequestMs += Now() - begin;
    return done;
}

void TimedSleep(uint32_t Milliseconds) {
    double begin = Now();
    SleepOn(Milliseconds);
    SleepMs += Now() - begin;
}

// Before the manager is built, so that its whole start, and every request it makes, lies between
// the two marks.
double ProcessBegin;
__attribute__((constructor(101))) void MarkBegin() {
    ProcessBegin = Now();
    PassOn = Seam().DeviceIoControl;
    Seam().DeviceIoControl = CountingDeviceIoControl;
    SleepOn = Seam().Sleep;
    Seam().Sleep = TimedSleep;
}

}  // namespace

int main(int argc, char** argv) {
    double managerMs = Now() - ProcessBegin;
    unsigned managerRequests = Requests;
    if (AlreadyRunning) {
        std::fprintf(stderr, "perfsmbus: the utility runs; end it first\n");
        return 1;
    }
    std::unique_ptr<I2CIo> host(NewSMBusHost(SMBusOwner::ClockGen));
    if (!host) {
        std::fprintf(stderr, "perfsmbus: no SMBus host for the clock generator\n");
        return 1;
    }
    std::printf(
        "manager_ms %.1f\nmanager_requests %u\nmanager_request_ms %.1f\n"
        "manager_sleep_ms %.1f\n",
        managerMs, managerRequests, RequestMs, SleepMs);
    int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::vector<double> times;
    unsigned requests = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t value = 0;
        unsigned before = Requests;
        double begin = Now();
        {
            SMBusHold hold;
            host->ReadByte(value, 0);
        }
        times.push_back(Now() - begin);
        requests += Requests - before;
    }
    Seam().DeviceIoControl = PassOn;
    std::sort(times.begin(), times.end());
    std::printf("byte_ms %.2f\nbyte_requests %.1f\n", times[times.size() / 2],
                double(requests) / count);
    std::fflush(stdout);
    CloseHandle(InstanceMutex);
    return 0;
}
