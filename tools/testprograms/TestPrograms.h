#pragma once
// The three test programs that a verification pass starts: one source, a row each.
#include <windows.h>

// Draws one frame of the program's moving load picture into `area` of `dc`.
typedef void (*DrawFrame)(HDC dc, const RECT& area, unsigned frame);

struct TestProgram {
    const char* exe;    // the file name the pass starts it by
    const char* title;  // its window's exact title
    DrawFrame draw;
};

const TestProgram* TestProgramsBegin();
const TestProgram* TestProgramsEnd();
const TestProgram* FindTestProgram(const char* exe);  // by file name, any case; 0 if none

// Test settings, inherited through the environment: comma-separated lists of file names (any
// case) of the programs that ignore WM_CLOSE, or that run without a window until ended.
const char kIgnoreCloseVariable[] = "QV_TESTPROG_IGNORE_CLOSE";
const char kNoWindowVariable[] = "QV_TESTPROG_NO_WINDOW";

// Whether `exe` is one of the names in `list` (null or empty: none).
bool NameListed(const char* list, const char* exe);
// The same for the list in an environment variable.
bool EnvironmentLists(const char* variable, const char* exe);
