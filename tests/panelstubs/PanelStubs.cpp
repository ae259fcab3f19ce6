#include "PanelStubs.h"

#include <mutex>

#include "panel/CPUSpeedThread.h"
#include "panel/HwMonitorThread.h"

namespace {

std::mutex eventsLock;
std::vector<std::string> events;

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
