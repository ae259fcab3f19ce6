#pragma once
// The three test programs of a verification played by one stand-in (panel_verify_program),
// copied under their names into a working directory of the test's own, and the processes and
// windows of the stand-ins that this test started.
#include <windows.h>

#include <string>
#include <vector>

extern const char* const kPrograms[3];

// Makes the folder and enters it; notes the processes there before (Wine reuses process ids, so
// one of them may name this test as its parent). Returns the folder.
std::string EnterStandInFolder();
// Leaves the folder, deleting the stand-ins and the settings file in it.
void LeaveStandInFolder(const std::string& Folder);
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
