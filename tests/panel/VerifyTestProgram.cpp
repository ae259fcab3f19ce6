// A stand-in for the three test programs of a verification pass, copied under their names:
// one top-level window with the program's title at the position its starter gives, ending on
// WM_CLOSE. QV_TESTPROG_IGNORE_CLOSE and QV_TESTPROG_NO_WINDOW (comma-separated program names)
// make it ignore the close request or run without a window until it is ended.
#include <windows.h>
#include <string.h>

namespace {

struct Program {
    const char* Name;
    const char* Title;
};
const Program kPrograms[] = {
    {"trellisa.exe", "Testing Program"},
    {"panedrift.exe", "DirectDraw Testing Program"},
    {"meshglow.exe", "DShow Testing"},
};

bool ignoreClose = false;

// Whether the comma-separated list in the variable names this program (case ignored).
bool Listed(const char* Variable, const char* Name) {
    char list[512] = {};
    if (!GetEnvironmentVariableA(Variable, list, sizeof list)) return false;
    for (char* item = strtok(list, ","); item; item = strtok(nullptr, ","))
        if (lstrcmpiA(item, Name) == 0) return true;
    return false;
}

LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_CLOSE) {
        if (!ignoreClose) DestroyWindow(Wnd);
        return 0;
    }
    if (Msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    const char* name = strrchr(path, '\\') ? strrchr(path, '\\') + 1 : path;
    const char* title = "Unnamed Test Program";
    for (const Program& p : kPrograms)
        if (lstrcmpiA(p.Name, name) == 0) title = p.Title;
    if (Listed("QV_TESTPROG_NO_WINDOW", name)) Sleep(INFINITE);
    ignoreClose = Listed("QV_TESTPROG_IGNORE_CLOSE", name);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = Instance;
    wc.lpszClassName = "QvVerifyTestProgram";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    // CW_USEDEFAULT takes the position of the starter's STARTUPINFO.
    HWND wnd =
        CreateWindowA(wc.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                      CW_USEDEFAULT, 240, 160, nullptr, nullptr, Instance, nullptr);
    if (!wnd) return 2;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
