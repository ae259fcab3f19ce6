#pragma once
// The automatic search behind the Over Clock panel's Auto button: raises the clock step by step
// and verifies each step, until the user cancels or the machine hangs. Created running by the
// panel; frees itself when its body ends.
#include "classlib/Thread.h"

class AutoVerifyThread : public TThread {
public:
    explicit AutoVerifyThread(TCreateSuspended CreateSuspended);
    void UpdateOverclockForm();  // main thread only

protected:
    void Execute() override;

private:
    void Search();
};
