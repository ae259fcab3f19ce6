// The main window's two threads: the exit watcher and the CPU-speed measurement, which a
// termination stops promptly; the Exit button that wakes the watcher; what the end leaves behind
// for the next start.
#include <gtest/gtest.h>
#include <windows.h>

#include "PanelForms.h"
#include "classlib/Application.h"
#include "classlib/InitOrder.h"
#include "hardware/manager/MSupport.h"
#include "panel/CPUSpeedThread.h"
#include "panel/CheckExitThread.h"
#include "panel/MainUnit.h"
#include "tests/support/CloseTarget.h"
#include "tests/support/ServeMessages.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

TEST(CheckExitThread, PostsTheCloseOnlyForASignalWhileNotTerminated) {
    enum How { Signal, SignalAfterTerminate, Stop, StopWithoutTheEvent };
    struct Case {
        How how;
        bool posts;
    } cases[] = {
        {Signal, true}, {SignalAfterTerminate, false}, {Stop, false}, {StopWithoutTheEvent, false}};
    for (const Case& c : cases) {
        CloseTarget target;
        auto* watcher = new CheckExitThread(target.Wnd, true);
        ASSERT_NE(watcher->ExitEvent, nullptr);
        if (c.how == StopWithoutTheEvent) {
            // As on an event that could not be created: only the stop ends the wait.
            CloseHandle(watcher->ExitEvent);
            watcher->ExitEvent = nullptr;
        }
        watcher->Resume();
        if (c.how == SignalAfterTerminate) watcher->Terminate();
        if (c.how == Signal || c.how == SignalAfterTerminate) SetEvent(watcher->ExitEvent);
        else watcher->Stop();
        watcher->WaitFor();
        EXPECT_EQ(target.GotClose(), c.posts) << c.how;
        delete watcher;
    }
}

TEST(CheckExitThread, ARequestMadeBeforeItsStartIsNoneToIt) {
    ExpectEarlierRequestIsNone<CheckExitThread>("TachyraExitSharedEvent", true);
}

TEST(CheckExitThread, AnotherProcessSetsTheNamedEvent) {
    CloseTarget target;
    auto* watcher = new CheckExitThread(target.Wnd);
    HANDLE other = OpenEventA(EVENT_MODIFY_STATE, FALSE, "TachyraExitSharedEvent");
    ASSERT_NE(other, nullptr);
    SetEvent(other);
    CloseHandle(other);
    watcher->WaitFor();
    EXPECT_TRUE(target.GotClose());
    delete watcher;
}

// A click on the main window's Exit button, as the user makes it.
void ClickExit() {
    HWND exit = MainForm->Exit->Handle();
    PostMessageA(exit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(exit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// Exit closes the main window, also when the exit event could not be made because an object of
// another kind holds its name: then nothing would wake the watcher.
TEST(ExitButton, ClosesTheMainWindowWithOrWithoutTheExitEvent) {
    for (bool nameTaken : {false, true}) {
        SCOPED_TRACE(nameTaken ? "the name held by a mutex" : "the exit event");
        HANDLE squatter =
            nameTaken ? CreateMutexA(nullptr, FALSE, "TachyraExitSharedEvent") : nullptr;
        CreatePanelForms();
        EXPECT_EQ(MainForm->CheckExit->ExitEvent == nullptr, nameTaken);
        const int& closes = CountCloseQueries(MainForm);
        ClickExit();
        ServeUntil([&] { return closes > 0; }, 3000);
        EXPECT_EQ(closes, 1) << "the click asked the main window to close";
        // The watcher ends on its own thread once woken; a busy machine may run it late.
        for (DWORD start = GetTickCount();
             !MainForm->CheckExit->Finished() && GetTickCount() - start < 3000;)
            Sleep(10);
        EXPECT_TRUE(MainForm->CheckExit->Finished());
        DeletePanelForms();
        if (squatter) CloseHandle(squatter);
    }
}

DWORD WINAPI TryToTake(void* Mutex) {
    DWORD got = WaitForSingleObject(Mutex, 0);
    if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) ReleaseMutex(Mutex);
    return got;
}

// What a start (another thread) finds the instance mutex to be: WAIT_TIMEOUT while it is owned.
DWORD TakeOnAnotherThread(HANDLE Mutex) {
    HANDLE thread = CreateThread(nullptr, 0, TryToTake, Mutex, 0, nullptr);
    DWORD got = WAIT_FAILED;
    if (WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0) GetExitCodeThread(thread, &got);
    CloseHandle(thread);
    return got;
}

// The utility ends through its Exit button or through the exit event that another program sets
// (one that holds the event and may set it again later). From its close on, the instance mutex
// tells a start that this instance is ending; and once everything is gone, forms included, the
// event is left clear, so that the next start is not ended by it.
TEST(ExitEvent, TheEndMarksTheInstanceEndingAndLeavesTheEventClear) {
    for (bool click : {true, false}) {
        SCOPED_TRACE(click ? "the Exit button" : "the exit event set by another program");
        HANDLE other = CreateEventA(nullptr, FALSE, FALSE, "TachyraExitSharedEvent");
        ASSERT_NE(other, nullptr);
        InstanceMutex = CreateMutexA(nullptr, FALSE, "QvPanelThreadsTestInstance");
        ASSERT_NE(InstanceMutex, nullptr);
        CreatePanelForms();
        EXPECT_EQ(TakeOnAnotherThread(InstanceMutex), WAIT_OBJECT_0) << "a running instance";
        const int& closes = CountCloseQueries(MainForm);
        if (click) {
            ClickExit();
        } else {
            SetEvent(other);
        }
        ServeUntil([&] { return closes > 0; }, 10000);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(TakeOnAnotherThread(InstanceMutex), static_cast<DWORD>(WAIT_TIMEOUT))
            << "the closed utility does not tell a start that it is ending";
        DeletePanelForms();
        EXPECT_EQ(WaitForSingleObject(other, 0), static_cast<DWORD>(WAIT_TIMEOUT))
            << "the end left the exit event set";
        CloseHandle(InstanceMutex);
        InstanceMutex = 0;
        CloseHandle(other);
    }
}

TEST(CPUSpeedThread, CyclesCountByTheirLow32Bits) {
    EXPECT_DOUBLE_EQ(CPUSpeedThread::CyclesToMHz(1200000000ull), 2400.0);
    EXPECT_DOUBLE_EQ(CPUSpeedThread::CyclesToMHz((1ull << 32) + 1000), 0.002);
}

TEST(CPUSpeedThread, MeasurementRestoresThePriorities) {
    auto* thread = new CPUSpeedThread(true);  // never started: only its measurement is used
    DWORD priorityClass = GetPriorityClass(GetCurrentProcess());
    int priority = GetThreadPriority(GetCurrentThread());
    double mhz = thread->MeasureCpuSpeed();
    EXPECT_GT(mhz, 10.0);
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), priorityClass);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), priority);
    delete thread;
}

// Milliseconds from the termination to the end of the thread. A thread that slept out a wait
// it was terminated in would take most of that wait; half of it leaves a busy machine room.
double MillisToEnd(TThread* thread) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    thread->Terminate();
    thread->WaitFor();
    QueryPerformanceCounter(&end);
    return (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
}

// The manager's shutdown waits for the thread: a termination during the half-second measurement
// ends the thread there, and the count of the shortened half second is taken for no speed.
TEST(CPUSpeedThread, TerminationDuringTheMeasurementLeavesTheLastSpeed) {
    Support.CpuSpeed = -1;
    const DWORD normal = GetPriorityClass(GetCurrentProcess());
    auto* thread = new CPUSpeedThread(false);
    // The measurement raises the whole process's priority class for its half second.
    bool measuring = false;
    for (DWORD start = GetTickCount(); !measuring && GetTickCount() - start < 10000; Sleep(1))
        measuring = GetPriorityClass(GetCurrentProcess()) != normal;
    ASSERT_TRUE(measuring);
    EXPECT_LT(MillisToEnd(thread), CPUSpeedThread::WindowMs / 2.0);
    EXPECT_EQ(Support.CpuSpeed, -1);
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), normal);
    delete thread;
}

// Between two measurements the thread rests for a second; a termination ends the rest, and the
// speed measured before it stays.
TEST(CPUSpeedThread, TerminationDuringTheRestKeepsTheSpeed) {
    Support.CpuSpeed = -1;
    auto* thread = new CPUSpeedThread(false);
    // The thread stores the speed, has the main window redrawn here, then rests.
    bool redrawn = false;
    for (DWORD start = GetTickCount(); !redrawn && GetTickCount() - start < 10000; Sleep(1))
        redrawn = CheckSynchronize();
    ASSERT_TRUE(redrawn);
    const double speed = Support.CpuSpeed;
    EXPECT_GT(speed, 10.0);
    EXPECT_LT(MillisToEnd(thread), CPUSpeedThread::RestMs / 2.0);
    EXPECT_EQ(Support.CpuSpeed, speed);
    delete thread;
}

}  // namespace
