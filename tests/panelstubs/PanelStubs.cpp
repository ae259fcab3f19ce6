#include "PanelStubs.h"

#include <mutex>

#include "classlib/InitOrder.h"

#include "panel/CPUSpeedThread.h"
#include "panel/HwMonitorThread.h"

namespace {

// The manager's destructor ends the threads, which record it: what they record into must outlive
// the manager, so it is built before it and destroyed after it.
std::mutex eventsLock __attribute__((init_priority(QV_INIT_CLASSLIB)));
std::vector<std::string> events __attribute__((init_priority(QV_INIT_CLASSLIB)));

void Record(const char* event) {
    std::lock_guard<std::mutex> hold(eventsLock);
    events.push_back(event);
}

void WaitUntilTerminated(const TThread& thread) {
    while (!thread.Terminated()) {
        Sleep(2);
    }
}

}  // namespace

std::vector<std::string> PanelStubEvents() {
    std::lock_guard<std::mutex> hold(eventsLock);
    return events;
}

void ClearPanelStubEvents() {
    std::lock_guard<std::mutex> hold(eventsLock);
    events.clear();
}

CPUSpeedThread::CPUSpeedThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

void CPUSpeedThread::Execute() {
    Record("CPUSpeedThread started");
    WaitUntilTerminated(*this);
    Record("CPUSpeedThread ended");
}

HwMonitorThread::HwMonitorThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

void HwMonitorThread::Execute() {
    Record("HwMonitorThread started");
    WaitUntilTerminated(*this);
    Record("HwMonitorThread ended");
}
