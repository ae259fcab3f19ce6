#pragma once
// The single verification behind the Over Clock panel's Verify button: one pass of the test
// programs at the current clock; a pass that ends normally stores the clock as the safe clock.
// Created running by the panel; frees itself when its body ends, so nobody keeps a pointer to it.
#include "classlib/Thread.h"

class SingleVerifyThread : public TThread {
public:
    explicit SingleVerifyThread(TCreateSuspended CreateSuspended);

protected:
    void Execute() override;
};
