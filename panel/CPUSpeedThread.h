#pragma once
// Measures the processor's speed with the time-stamp counter, stores it in Support.CpuSpeed and
// redraws the main window's read-outs on the main thread, once a second until terminated.
// Created running by the hardware manager's start-up, stopped and deleted by its shutdown.
#include "classlib/Thread.h"

class CPUSpeedThread : public TThread {
public:
    explicit CPUSpeedThread(TCreateSuspended CreateSuspended);
    double MeasureCpuSpeed();   // MHz
    void UpdateMainForm();      // main thread only

protected:
    void Execute() override;
};
