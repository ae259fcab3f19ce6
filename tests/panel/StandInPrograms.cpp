#include "StandInPrograms.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstring>

#include "panel/VerifySysThread.h"

const char* const kPrograms[3] = {"Trellisa.exe", "panedrift.exe", "Meshglow.exe"};

namespace {

// Only appended to, never cleared, so a second call adds duplicate ids, which std::find tolerates.
std::vector<DWORD> olderProcesses;

template <class Each>
void ForEachProcess(Each each) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        each(entry);
    CloseHandle(snapshot);
}

struct WindowCount {
    std::vector<DWORD> children = StandInProcesses();
    int n = 0;
    static BOOL CALLBACK Each(HWND wnd, LPARAM param) {
        auto* count = reinterpret_cast<WindowCount*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(wnd, &owner);
        if (std::find(count->children.begin(), count->children.end(), owner) ==
            count->children.end())
            return TRUE;
        // A title longer than 63 characters is cut short here and so never matches.
        char title[64] = {};
        GetWindowTextA(wnd, title, sizeof title);
        for (const char* t : VerifySystem::WindowTitles)
            if (strcmp(title, t) == 0) ++count->n;
        return TRUE;
    }
};

}  // namespace

void NoteOlderProcesses() {
    ForEachProcess(
        [](const PROCESSENTRY32& entry) { olderProcesses.push_back(entry.th32ProcessID); });
}

bool PutStandIns() {
    for (const char* name : kPrograms)
        if (!CopyFileA(QV_VERIFY_PROGRAM, name, FALSE)) return false;
    return true;
}

void RemoveStandIns() {
    for (const char* name : kPrograms) DeleteFileA(name);
}

std::vector<DWORD> StandInProcesses() {
    std::vector<DWORD> children;
    ForEachProcess([&](const PROCESSENTRY32& entry) {
        const std::vector<DWORD>& old = olderProcesses;
        bool older = std::find(old.begin(), old.end(), entry.th32ProcessID) != old.end();
        for (const char* name : kPrograms)
            if (!older && entry.th32ParentProcessID == GetCurrentProcessId() &&
                lstrcmpiA(entry.szExeFile, name) == 0)
                children.push_back(entry.th32ProcessID);
    });
    return children;
}

int RunningPrograms() { return int(StandInProcesses().size()); }

int ProgramWindows() {
    WindowCount count;
    EnumWindows(WindowCount::Each, reinterpret_cast<LPARAM>(&count));
    return count.n;
}

void EndStandIns() {
    for (DWORD pid : StandInProcesses()) {
        // If the open fails, for example because the process has already gone, the id is skipped.
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
        if (process) TerminateProcess(process, 1);
        if (process) CloseHandle(process);
    }
}
