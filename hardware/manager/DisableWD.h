#pragma once
// The watchdog thread: keeps the clock generator's watchdog armed while a new CPU clock is being
// tried, with "InWatch" = "1" on disk for that time, so that a hang ends in the chip's reset and
// the next start recovers. About ten seconds after the last change (ten one-second waits with
// automatic stop on; the wait that took a re-arm counts as the first) it writes "InWatch" = "0"
// and then disarms the chip; with automatic stop off it holds the watch until it is terminated.
//
// One lock covers the thread's decision to leave its loop and the manager's choice between
// re-arming the running thread and replacing a finished one, so no re-arm is lost to a thread on
// its way out; a second lock serialises whole clock changes, the watch and the clock's programming
// after it, so the thread is never replaced twice and no other change's re-arm (a disarm, then an
// arm) has the chip disarmed while a new clock is written.
// A new thread that has not armed the chip when its caller gives up is abandoned: it leaves the
// chip disarmed and "InWatch" as it found it, since no clock change was made under it.
#include <stdint.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "classlib/Event.h"
#include "classlib/Thread.h"

class DisableWDThread : public TThread {
public:
    static const unsigned WatchdogSeconds = 40;
    static const DWORD WaitStepMs = 1000;
    static const int CountdownSteps = 10;
    // How long a clock change waits for the thread to have armed the chip. The arm ends with
    // "InWatch" written through to the disk, which a busy disk can hold for a second and more;
    // the bound is for a thread that does not arm at all.
    static const DWORD ArmWaitMs = 5000;

    explicit DisableWDThread(TCreateSuspended CreateSuspended);
    // Terminates and waits for an unfinished thread before Event goes.
    ~DisableWDThread() override;

    void SetAutoStop(bool on) { AutoStop = on; }

    // A whole clock change. Re-arms the thread in `current` when it is running, has not been
    // asked to terminate and has not decided to leave; otherwise terminates, waits for and
    // deletes it and starts a new one there. Then waits up to timeoutMs until the thread has
    // armed (or re-armed) the chip and written "InWatch" = "1", and only then runs `change` (the
    // clock's programming); false, and `change` not run, when the chip was not armed in time.
    static bool Watch(DisableWDThread*& current, bool autoStop, const std::function<void()>& change,
                      DWORD timeoutMs = ArmWaitMs);
    // Terminates, waits for and deletes the thread in `current`, if any, and clears it.
    static void End(DisableWDThread*& current);

    std::atomic<bool> AutoStop{true};
    int Countdown = CountdownSteps;
    TEvent* Event = nullptr;
    std::atomic<bool> Running{false};

protected:
    void Execute() override;

private:
    bool Accepting();   // under Lock: a signal now is served by this thread
    uint32_t AskArm();  // under Lock: one more arm wanted; answers its ticket
    uint32_t TakeTicket();
    bool Armed(uint32_t ticket);  // false: abandoned
    bool WaitArmed(uint32_t ticket, DWORD timeoutMs, bool fresh);
    bool Leave(bool terminating, int left);
    void Arm();
    void Rearm();

    std::mutex Lock;
    std::condition_variable ArmedChanged;
    uint32_t ArmsAsked = 0;  // guarded by Lock
    uint32_t ArmsDone = 0;   // guarded by Lock
    bool Leaving = false;    // guarded by Lock
    bool Abandoned = false;  // guarded by Lock
};
