#pragma once
// Measures the processor's speed with the time-stamp counter, stores it in Support.CpuSpeed and
// redraws the main window's read-outs on the main thread, once a second until terminated.
// Created running by the hardware manager's start-up, stopped and deleted by its shutdown.
#include <stdint.h>

#include "classlib/Thread.h"

class CPUSpeedThread : public TThread {
public:
    explicit CPUSpeedThread(TCreateSuspended CreateSuspended);
    // The measurement's window and the rest between two measurements, in milliseconds.
    static const DWORD WindowMs = 500;
    static const DWORD RestMs = 1000;
    // MHz; cut short, and so no speed, when the thread is asked to terminate meanwhile.
    double MeasureCpuSpeed();
    // A time-stamp difference over the half-second window in MHz (its low 32 bits count).
    static double CyclesToMHz(uint64_t Cycles);
    void UpdateMainForm();  // main thread only

protected:
    void Execute() override;
};
