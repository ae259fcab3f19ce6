#pragma once
// The single verification behind the Over Clock panel's Verify button: one pass of the test
// programs at the current clock; a pass that ends normally stores the clock as the safe clock.
// Created running by the panel; frees itself when its body ends, so nobody keeps a pointer to it.
#include <functional>

#include "classlib/AnsiString.h"
#include "classlib/Thread.h"

class SingleVerifyThread : public TThread {
public:
    explicit SingleVerifyThread(TCreateSuspended CreateSuspended);

    // Shows the "Result" box on the main thread: the application's message box unless a test
    // puts its own in.
    static std::function<int(const AnsiString& Text, const AnsiString& Caption, UINT Flags)>
        ResultBox;

protected:
    void Execute() override;

private:
    // What the "Result" box says of the pass; no text for a cancelled pass.
    struct TResult {
        const char* Text = nullptr;
        UINT Flags = 0;
        bool Failed = false;
    };
    TResult Verify();  // the pass, and the clock stored when it passed
};
