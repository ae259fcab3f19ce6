#pragma once
// Refreshes the Hardware Monitor panel's readings once a second while the panel is open.
// Created suspended by the hardware manager's start-up; the panel resumes it (Resume) and pauses
// it between two refreshes (Pause); the main window's close query terminates it and waits for
// it; the manager's shutdown deletes it.
#include "classlib/Thread.h"

class HwMonitorThread : public TThread {
public:
    explicit HwMonitorThread(TCreateSuspended CreateSuspended);

protected:
    void Execute() override;
};
