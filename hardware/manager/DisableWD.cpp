#include "hardware/manager/DisableWD.h"

#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/manager/MSupport.h"

namespace {

// Serialises whole clock changes: the choice, a replacement, the wait for the arm and the
// programming of the clock.
std::mutex ChangeLock;

}  // namespace

DisableWDThread::DisableWDThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {
    SetPriority(tpHigher);
    Event = new TEvent(nullptr, false, false, "");
    Countdown = CountdownSteps;
    AutoStop = true;
}

DisableWDThread::~DisableWDThread() {
    Terminate();
    WaitFor();
    delete Event;
}

void DisableWDThread::Execute() {
    Running = true;
    bool inWatchBefore = Support.GetInWatch();
    uint32_t ticket = TakeTicket();
    Arm();
    bool watching = Armed(ticket);
    int left = Countdown;
    while (watching && !Leave(false, left)) {
        // Abandoned and failed waits count as time-outs.
        if (Event->WaitFor(WaitStepMs) == wrSignaled) {
            ticket = TakeTicket();
            left = Countdown;
            Rearm();
            Armed(ticket);
        }
        if (Leave(true, left)) break;
        if (AutoStop) --left;
    }
    // The setting first: a hang between the two writes is then simply not caught. A watch whose
    // caller gave up before the arm watched no change, so a recovery still pending stays pending.
    Support.SetInWatch(watching ? false : inWatchBefore);
    Support.ClockGen->EnableWatchdog(false);
    Running = false;
}

void DisableWDThread::Arm() {
    Support.ClockGen->SetWatchdogTimer(WatchdogSeconds);
    Support.ClockGen->EnableWatchdog(true);
    Support.SetInWatch(true);
}

// Disarm and arm: the chip's count starts again. The setting is written again because the
// start-up recovery may have cleared it while this thread was still watching.
void DisableWDThread::Rearm() {
    Support.ClockGen->EnableWatchdog(false);
    Support.ClockGen->EnableWatchdog(true);
    Support.SetInWatch(true);
}

// A thread leaves when it is asked to terminate, or with automatic stop when its count is out
// and no re-arm is pending; the decision and the manager's choice share Lock.
bool DisableWDThread::Leave(bool onTermination, int left) {
    std::lock_guard<std::mutex> hold(Lock);
    bool leave = onTermination ? Terminated() : (AutoStop && left == 0 && ArmsAsked == ArmsDone);
    if (leave) {
        Leaving = true;
        ArmedChanged.notify_all();
    }
    return leave;
}

bool DisableWDThread::Accepting() { return Running && !Terminated() && !Leaving; }

uint32_t DisableWDThread::AskArm() { return ++ArmsAsked; }

uint32_t DisableWDThread::TakeTicket() {
    std::lock_guard<std::mutex> hold(Lock);
    return ArmsAsked;
}

bool DisableWDThread::Armed(uint32_t ticket) {
    std::lock_guard<std::mutex> hold(Lock);
    if (ticket > ArmsDone) ArmsDone = ticket;
    ArmedChanged.notify_all();
    return !Abandoned;
}

// A new thread that has not armed in time is given up under the same lock as its arm is noted,
// so it either counts as armed for its caller or withdraws its watch; never both.
bool DisableWDThread::WaitArmed(uint32_t ticket, DWORD timeoutMs, bool fresh) {
    std::unique_lock<std::mutex> hold(Lock);
    ArmedChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                          [&] { return ArmsDone >= ticket || Leaving; });
    if (ArmsDone >= ticket) return true;
    if (fresh) Abandoned = Leaving = true;
    return false;
}

bool DisableWDThread::Watch(DisableWDThread*& current, bool autoStop,
                            const std::function<void()>& change, DWORD timeoutMs) {
    std::lock_guard<std::mutex> turn(ChangeLock);
    DisableWDThread* thread = current;
    uint32_t ticket = 0;
    bool autoStopBefore = true;
    if (thread) {
        std::lock_guard<std::mutex> hold(thread->Lock);
        if (thread->Accepting()) {
            autoStopBefore = thread->AutoStop;
            thread->SetAutoStop(autoStop);
            ticket = thread->AskArm();
            thread->Event->SetEvent();
        }
    }
    bool fresh = !ticket;
    if (fresh) {
        if (thread) {
            thread->Terminate();
            thread->WaitFor();
            delete thread;
            current = nullptr;
        }
        thread = new DisableWDThread(true);
        current = thread;
        thread->SetAutoStop(autoStop);
        {
            std::lock_guard<std::mutex> hold(thread->Lock);
            ticket = thread->AskArm();
        }
        thread->Resume();
    }
    if (thread->WaitArmed(ticket, timeoutMs, fresh)) {
        change();
        return true;
    }
    // A running thread given up on keeps the watch of the clock it already has, as it had it.
    if (!fresh) thread->SetAutoStop(autoStopBefore);
    return false;
}

void DisableWDThread::End(DisableWDThread*& current) {
    std::lock_guard<std::mutex> change(ChangeLock);
    if (!current) return;
    current->Terminate();
    current->WaitFor();
    delete current;
    current = nullptr;
}
