#include "panel/CPUSpeedThread.h"

#include <intrin.h>
#include <stdint.h>

#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"

CPUSpeedThread::CPUSpeedThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

// The shutdown waits for this thread, so every wait of a cycle ends on the termination.
void CPUSpeedThread::Execute() {
    while (!Terminated()) {
        // Nothing may end the thread but its termination: a failed round is skipped.
        try {
            double speed = MeasureCpuSpeed();
            if (Terminated()) break;  // cut short: not the count of a half second
            Support.CpuSpeed = speed;
            Synchronize(&CPUSpeedThread::UpdateMainForm);
        } catch (...) {}
        Rest(RestMs);
    }
}

double CPUSpeedThread::CyclesToMHz(uint64_t Cycles) {
    // Only the low 32 bits count: valid below 2^32 cycles per half second (8589.9 MHz).
    return static_cast<uint32_t>(Cycles) / (WindowMs * 1000.0);
}

double CPUSpeedThread::MeasureCpuSpeed() {
    HANDLE process = GetCurrentProcess();
    HANDLE thread = GetCurrentThread();
    DWORD priorityClass = GetPriorityClass(process);
    int priority = GetThreadPriority(thread);
    // The whole process, so that nothing of it interrupts the half second.
    SetPriorityClass(process, REALTIME_PRIORITY_CLASS);
    SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
    Rest(10);
    uint64_t t0 = __rdtsc();
    Rest(WindowMs);
    uint64_t t1 = __rdtsc();
    SetThreadPriority(thread, priority);
    SetPriorityClass(process, priorityClass);
    return CyclesToMHz(t1 - t0);
}

void CPUSpeedThread::UpdateMainForm() {
    try {
        if (MainForm) MainForm->UpdateClockDisplay();
    } catch (...) {}
}
