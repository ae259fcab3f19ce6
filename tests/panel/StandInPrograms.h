#pragma once
// The three test programs of a verification played by one stand-in (panel_verify_program),
// copied under their names into the working directory (a scratch folder of the test's own), and
// the processes and windows of the stand-ins that this test started.
#include <windows.h>

#include <vector>

extern const char* const kPrograms[3];

// Notes the processes there are before the test starts any: Wine reuses process ids, so one of
// them may name this test as its parent.
void NoteOlderProcesses();
// Copies the stand-in under the three programs' names; false when a copy failed.
bool PutStandIns();
void RemoveStandIns();

// The stand-ins the test's passes started: children of the test with the programs' names (other
// tests may run programs of the same names).
std::vector<DWORD> StandInProcesses();
int RunningPrograms();
// Top-level windows of the test's stand-ins with the three programs' titles.
int ProgramWindows();
// Ends the stand-ins that are still running.
void EndStandIns();
