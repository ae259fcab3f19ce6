#include "panel/CPUSpeedThread.h"

#include <intrin.h>
#include <stdint.h>

#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"

CPUSpeedThread::CPUSpeedThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

void CPUSpeedThread::Execute() {
    while (!Terminated()) {
        // Nothing may end the thread but its termination: a failed round is skipped.
        try {
            Support.CpuSpeed = MeasureCpuSpeed();
            Synchronize(&CPUSpeedThread::UpdateMainForm);
        } catch (...) {}
        Sleep(1000);
    }
}

double CPUSpeedThread::CyclesToMHz(uint64_t Cycles) {
    // Only the low 32 bits count: valid below 2^32 cycles per half second (8589.9 MHz).
    return static_cast<uint32_t>(Cycles) / (500 * 1000.0);
}

double CPUSpeedThread::MeasureCpuSpeed() {
    HANDLE process = GetCurrentProcess();
    HANDLE thread = GetCurrentThread();
    DWORD priorityClass = GetPriorityClass(process);
    int priority = GetThreadPriority(thread);
    // The whole process, so that nothing of it interrupts the half second.
    SetPriorityClass(process, REALTIME_PRIORITY_CLASS);
    SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
    Sleep(10);
    uint64_t t0 = __rdtsc();
    Sleep(500);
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
