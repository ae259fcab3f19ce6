#include "hardware/manager/DisableWD.h"

#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/manager/MSupport.h"

namespace {

// Serialises whole clock changes: the choice, a replacement and the wait for the arm.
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
    uint32_t ticket = TakeTicket();
    Arm();
    Armed(ticket);
    int left = Countdown;
    while (!Leave(false, left)) {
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
    // The setting first: a hang between the two writes is then simply not caught.
    Support.SetInWatch(false);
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

void DisableWDThread::Armed(uint32_t ticket) {
    std::lock_guard<std::mutex> hold(Lock);
    if (ticket > ArmsDone) ArmsDone = ticket;
    ArmedChanged.notify_all();
}

bool DisableWDThread::WaitArmed(uint32_t ticket, DWORD timeoutMs) {
    std::unique_lock<std::mutex> hold(Lock);
    ArmedChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                          [&] { return ArmsDone >= ticket || Leaving; });
    return ArmsDone >= ticket;
}

bool DisableWDThread::Watch(DisableWDThread*& current, bool autoStop, DWORD timeoutMs) {
    std::lock_guard<std::mutex> change(ChangeLock);
    DisableWDThread* thread = current;
    uint32_t ticket = 0;
    if (thread) {
        std::lock_guard<std::mutex> hold(thread->Lock);
        if (thread->Accepting()) {
            thread->SetAutoStop(autoStop);
            ticket = thread->AskArm();
            thread->Event->SetEvent();
        }
    }
    if (!ticket) {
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
    return thread->WaitArmed(ticket, timeoutMs);
}

void DisableWDThread::End(DisableWDThread*& current) {
    std::lock_guard<std::mutex> change(ChangeLock);
    if (!current) return;
    current->Terminate();
    current->WaitFor();
    delete current;
    current = nullptr;
}
