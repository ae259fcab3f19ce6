// Stands in for QvPanel.exe beside the launcher: each start appends one line to "launches.txt"
// in its working directory, telling where it was started, how and with which show command, and
// ends at once (as a second utility ends at its single-instance mutex). With a file "stay" in
// that directory it runs until its window is closed, as a running utility.
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

void StayUntilClosed(HINSTANCE Instance) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = Instance;
    wc.lpszClassName = "QvUtilityStandIn";
    RegisterClassA(&wc);
    CreateWindowExA(0, wc.lpszClassName, "Utility stand-in", WS_POPUP, 0, 0, 10, 10, nullptr,
                    nullptr, Instance, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}

}  // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int ShowCommand) {
    char folder[MAX_PATH] = {}, program[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    GetModuleFileNameA(nullptr, program, sizeof program);
    if (FILE* log = std::fopen("launches.txt", "a")) {
        std::fprintf(log, "pid=%lu show=%d dir=%s program=%s\n", GetCurrentProcessId(),
                     ShowCommand, folder, program);
        std::fclose(log);
    }
    if (GetFileAttributesA("stay") != INVALID_FILE_ATTRIBUTES) StayUntilClosed(Instance);
    return 0;
}
