// Cost of one Synchronize round trip from a worker, with the main thread idle in the message loop
// and with it waiting in WaitFor. Prints microseconds per call.
#include <windows.h>

#include <cstdio>

#include "classlib/Application.h"
#include "classlib/Thread.h"

namespace {

// Each measurement makes 20000 round trips, and Echo loops the same number of times, so it ends
// exactly when the loop in EventRoundTrip ends.
const int Calls = 20000;

// Turns a span of counter ticks into microseconds. For example, 30000 ticks at a frequency of
// 10000000 give 30000 * 1e6 / 1e7 = 3000 us, which callers divide by Calls.
double Microseconds(LARGE_INTEGER From, LARGE_INTEGER To) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return (To.QuadPart - From.QuadPart) * 1e6 / f.QuadPart;
}

class BenchThread : public TThread {
public:
    BenchThread(TCreateSuspended CreateSuspended, bool EndLoop)
        : TThread(CreateSuspended), EndLoop(EndLoop) {}
    double PerCall = 0;

protected:
    void Execute() override {
        int counter = 0;
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        for (int i = 0; i < Calls; ++i) Synchronize([&] { ++counter; });
        QueryPerformanceCounter(&t1);
        PerCall = Microseconds(t0, t1) / Calls;
        // Only the first bench ends Application->Run. The call goes through Synchronize so that it
        // runs on the main thread, after the timing has been taken.
        if (EndLoop) Synchronize([] { Application->Terminate(); });
    }

private:
    bool EndLoop;
};

// The floor under any cross-thread call: one event round trip between two threads.
HANDLE ping, pong;

// Answers each ping with a pong. Both events are auto-reset, so each SetEvent releases exactly one
// wait.
DWORD WINAPI Echo(void*) {
    for (int i = 0; i < Calls; ++i) {
        WaitForSingleObject(ping, INFINITE);
        SetEvent(pong);
    }
    return 0;
}

double EventRoundTrip() {
    ping = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    pong = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE echo = CreateThread(nullptr, 0, Echo, nullptr, 0, nullptr);
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < Calls; ++i) {
        SetEvent(ping);
        WaitForSingleObject(pong, INFINITE);
    }
    QueryPerformanceCounter(&t1);
    // The echo thread must have ended before the events it waits on and sets are closed.
    WaitForSingleObject(echo, INFINITE);
    for (HANDLE h : {echo, ping, pong}) CloseHandle(h);
    return Microseconds(t0, t1) / Calls;
}

}  // namespace

int main() {
    Application->Initialize();
    // Started at once; Run serves its calls from the message loop until its last call ends the
    // loop.
    BenchThread inLoop(false, true);
    Application->Run();
    inLoop.WaitFor();
    // The loop has already ended, so these 20000 calls can be served only by the main thread's
    // WaitFor.
    BenchThread inWait(false, false);
    inWait.WaitFor();
    std::printf("Synchronize, main thread in the message loop: %.2f us per call\n", inLoop.PerCall);
    std::printf("Synchronize, main thread in WaitFor:          %.2f us per call\n", inWait.PerCall);
    std::printf("Event round trip between two threads:         %.2f us\n", EventRoundTrip());
    return 0;
}
