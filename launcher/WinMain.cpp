// QvTrayicon.exe: the tray launcher of the utility. It shows no window; its icon in the
// notification area starts the utility, and its menu's Exit ends the launcher.
#include <windows.h>

#include "classlib/Application.h"
#include "launcher/Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "QvTrayicon");
    // A second launcher ends silently; the running one is not told.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return 1;
    }
    try {
        Application->Initialize();
        ShowWindow(Application->Handle(), SW_HIDE);
        Application->ShowMainForm = false;
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        Application->ShowException(std::current_exception());
    }
    if (mutex) CloseHandle(mutex);
    return 0;
}
