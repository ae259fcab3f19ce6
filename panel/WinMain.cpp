// QvPanel.exe: the utility. The hardware manager `Support` has started up before this runs.
#include <windows.h>

#include "classlib/Application.h"
#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // A second instance ends silently; the running one is not brought forward.
    if (AlreadyRunning) return 1;
    try {
        Application->Initialize();
        Application->Title = "Tachyra";
        CreateUtilityForms();
        Application->Run();
    } catch (...) {
        Application->ShowException(std::current_exception());
    }
    MarkInstanceEnding();
    if (InstanceMutex) CloseHandle(InstanceMutex);
    InstanceMutex = 0;
    return 0;
}
