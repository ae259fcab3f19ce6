// QvPanel.exe: the utility. The hardware manager `Support` has started up before this runs.
#include <windows.h>

#include "classlib/Application.h"
#include "hardware/manager/MSupport.h"
#include "panel/HwMonitorUnit.h"
#include "panel/InfoUnit.h"
#include "panel/MainUnit.h"
#include "panel/OverclockUnit.h"
#include "panel/VoltUnit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // A second instance ends silently; the running one is not brought forward.
    if (AlreadyRunning) return 1;
    try {
        Application->Initialize();
        Application->Title = "Tachyra";
        Application->CreateForm(MainForm);
        Application->CreateForm(OverclockForm);
        Application->CreateForm(HwMonitorForm);
        Application->CreateForm(InfoForm);
        Application->CreateForm(VoltForm);
        Application->Run();
    } catch (...) {
        Application->ShowException(std::current_exception());
    }
    MarkInstanceEnding();
    if (InstanceMutex) CloseHandle(InstanceMutex);
    InstanceMutex = 0;
    return 0;
}
