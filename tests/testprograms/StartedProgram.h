#pragma once
// A test program started as the verification pass starts one (bare file name, CreateProcessA,
// only STARTF_USEPOSITION), found by the exact title of a top-level window of its own process.
#include <windows.h>
#include <stdint.h>
#include <memory>
#include <vector>
#include "tools/testprograms/TestPrograms.h"

const DWORD kWindowWaitMs = 10000;
const DWORD kEndWaitMs = 5000;

// One started program; a process still running when the object goes is terminated.
class Started {
public:
    Started(const TestProgram& program, POINT at);
    ~Started();
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Ok() const { return started_; }
    const TestProgram& Program() const { return program_; }

    // Its shown top-level window with exactly its title, waited for up to `ms`; null when none.
    HWND Window(DWORD ms = kWindowWaitMs) const;
    // The windows it shows (Wine gives a GUI thread hidden top-level helper windows of its own).
    int ShownWindows() const;
    // Whether it ended within `ms`, and with which exit code.
    bool Ended(DWORD ms, DWORD* code = nullptr) const;
    // Whether it reached its message loop with nothing to do.
    bool WaitedForInput() const;

private:
    const TestProgram& program_;
    PROCESS_INFORMATION info_;
    bool started_;
};

// Where StartAll puts them: side by side, the first where the pass puts them all (the screen's
// top-left corner).
extern const POINT kPositions[3];
// The three in the pass's order; an entry whose start failed is not Ok().
std::vector<std::unique_ptr<Started>> StartAll();

// The window's client area as pixels, as the screen shows it.
std::vector<uint32_t> Capture(HWND window);

// Whether the window's thread takes messages (a hung program's does not).
bool Answers(HWND window, UINT timeoutMs = 2000);
