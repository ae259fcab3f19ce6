#pragma once
// One verification pass: the clock under test is programmed under the clock generator's held
// watchdog, the three test programs run for about fourteen seconds (the last ten with the
// "Testing..." window shown), are asked to close, and the watch ends. Created running by a
// verification thread, which waits for it, reads Cancelled and Failed and deletes it.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "classlib/Thread.h"

class TStatusMsgForm;

class VerifySystem : public TThread {
public:
    static const int ProgramCount = 3;
    static const char* const Programs[ProgramCount];      // command lines, in starting order
    static const char* const WindowTitles[ProgramCount];  // closed in this order
    static const DWORD SettleMs = 4000;                   // before the window is shown
    static const DWORD WaitStepMs = 1000;
    static const int WaitSteps = 10;
    // The chip's 40-s watchdog is not re-armed during the pass, so the wait for the programs'
    // end must leave time before it runs out, or a healthy machine would be reset.
    static const DWORD EndWaitMs = 15000;

    explicit VerifySystem(TCreateSuspended CreateSuspended);
    ~VerifySystem() override;

    TStatusMsgForm* StatusForm = nullptr;  // main thread only
    // Set by the window's Cancel, which ends the wait at the end of its current second; and by
    // CancelAll.
    std::atomic<bool> Cancelled{false};
    // The clock was not tested to the end: it could not be set under the watch (ClockNotSet), a
    // test program could not be started or did not end after its close request, or the pass broke
    // off by an exception (kept in FatalException). Such a pass does not pass. Read by the
    // creator after the pass.
    bool Failed = false;
    // Of the failed passes, those that tested nothing because the clock under test could not be
    // set under the watch; the clock the chip runs at instead has been read back.
    bool ClockNotSet = false;

    // Process handle of the started program, null when it cannot be started.
    HANDLE StartTestProgram(const char* CommandLine);
    void ShowStatusForm();   // main thread
    void CloseStatusForm();  // main thread

    // The utility is closing (a close request, the session's end): the pass that runs is
    // cancelled and its sleeps end at once, and so is every pass made until AllowPasses, so that
    // an automatic search steps no further. Main thread.
    static void CancelAll();
    static void AllowPasses();  // a verification begins
    static bool AllCancelled() { return Closing.load(); }

    // The pass's clock, real (a sleep of the pass that CancelAll ends) unless a test puts its own
    // in before the pass starts: the sleeps, and the wait for all the given programs to end
    // (answers as WaitForMultipleObjects does).
    static std::function<void(VerifySystem& Pass, DWORD Ms)> PassSleep;
    static std::function<DWORD(DWORD Count, const HANDLE* Processes, DWORD TimeoutMs)>
        WaitForPrograms;

protected:
    void Execute() override;

private:
    void RunPrograms();        // the clock under the held watch, the programs, the window, the wait
    bool SetClockUnderTest();  // false: nothing to test
    void Pause(DWORD Ms);
    void AwaitWindows();
    void Finish();  // close or end the programs, end the watch, close the window
    void AskProgramsToClose();
    void AwaitProgramsEnd();
    void EndWatch();

    HANDLE Processes[ProgramCount] = {};
    DWORD ProcessIds[ProgramCount] = {};

    // The pass that runs, for CancelAll; the lock keeps it from being deleted meanwhile.
    static std::mutex RunningLock;
    static VerifySystem* Running;
    static std::atomic<bool> Closing;
};
