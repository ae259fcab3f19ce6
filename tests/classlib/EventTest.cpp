// TEvent across threads and processes, with each wait result it can give.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Event.h"
#include "classlib/Thread.h"

namespace {

// Holds the event by reference, so each test declares the event before the waiter, and the
// waiter's thread ends before the event is destroyed. Execute calls WaitFor with the given timeout
// and stores what it returns.
class Waiter : public TThread {
public:
    Waiter(TCreateSuspended CreateSuspended, TEvent& Event, DWORD Timeout)
        : TThread(CreateSuspended), Event(Event), Timeout(Timeout) {}
    // Starts as wrError, so a thread that never ran Execute cannot read as signalled or timed out.
    // The tests read it only after the thread's WaitFor has returned.
    TWaitResult Result = wrError;

protected:
    void Execute() override { Result = Event.WaitFor(Timeout); }

private:
    TEvent& Event;
    DWORD Timeout;
};

// The 30 ms sleep lets the waiter block first, and Finished shows it is still waiting. The event
// resets itself after waking that one waiter, so a wait of zero then times out.
TEST(TEvent, WakesAWaiterOnAnotherThread) {
    TEvent event(nullptr, false, false, "");
    Waiter waiter(false, event, 5000);
    ::Sleep(30);
    EXPECT_FALSE(waiter.Finished());
    event.SetEvent();
    waiter.WaitFor();
    EXPECT_EQ(waiter.Result, wrSignaled);
    EXPECT_EQ(event.WaitFor(0), wrTimeout);  // automatic reset
}

TEST(TEvent, TimesOut) {
    TEvent event(nullptr, false, false, "");
    Waiter waiter(false, event, 40);
    waiter.WaitFor();
    EXPECT_EQ(waiter.Result, wrTimeout);
}

TEST(TEvent, ManualResetStaysSignalledUntilReset) {
    // Created to reset by hand and already signalled, so zero waits keep succeeding until
    // ResetEvent is called.
    TEvent event(nullptr, true, true, "");
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
}

// Creating an event under a name that a mutex already holds fails, so the TEvent has a null handle
// and a nonzero LastError. WaitFor answers wrError, and SetEvent on it does not throw.
TEST(TEvent, AnEventThatCouldNotBeCreatedAnswersError) {
    HANDLE mutex =
        CreateMutexA(nullptr, FALSE, "QvClasslibTakenName");  // the name is taken by a mutex
    TEvent event(nullptr, false, false, "QvClasslibTakenName");
    EXPECT_EQ(event.Handle(), nullptr);
    EXPECT_NE(event.LastError(), 0u);
    EXPECT_EQ(event.WaitFor(0), wrError);
    event.SetEvent();  // harmless
    CloseHandle(mutex);
}

// Cuts the test executable's path after its last backslash and appends the setter's file name.
// With no backslash, find_last_of gives npos, npos + 1 is 0, and only the file name is left.
std::string SetterPath() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    return p.substr(0, p.find_last_of('\\') + 1) + "classlib_event_setter.exe";
}

// The path is quoted so that spaces in it survive. CreateProcessA may write into the command line,
// so it gets the string's own buffer. The result is 1000 when the process cannot start, and 1001
// when its exit code cannot be read.
DWORD RunSetter(const std::string& Name) {
    std::string command = "\"" + SetterPath() + "\" " + Name;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return 1000;
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 1001;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(TEvent, NamedEventIsSetByAnotherProcess) {
    // The process id in the name keeps test runs that overlap from sharing one event.
    const std::string name = "QvClasslibNamedEvent" + std::to_string(GetCurrentProcessId());
    TEvent event(nullptr, false, false, name.c_str());
    ASSERT_NE(event.Handle(), nullptr);
    Waiter waiter(false, event, 30000);
    EXPECT_EQ(RunSetter(name), 0u);
    waiter.WaitFor();
    EXPECT_EQ(waiter.Result, wrSignaled);
    EXPECT_EQ(RunSetter(name + "Absent"), 2u);  // the setter really looks the name up
}

}  // namespace
