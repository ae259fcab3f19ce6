#include "classlib/Application.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "classlib/InitOrder.h"
#include "classlib/Thread.h"

static TApplication TheApplication __attribute__((init_priority(QV_INIT_CLASSLIB)));
TApplication* Application = &TheApplication;

static TScreen TheScreen __attribute__((init_priority(QV_INIT_CLASSLIB)));
TScreen* Screen = &TheScreen;

// The title starts as the program's file name without folder and extension.
static AnsiString ProgramName() {
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    AnsiString name(path, static_cast<int>(n));
    const std::string& s = name.str();
    size_t from = s.find_last_of("\\/") + 1;  // npos + 1 is 0
    size_t dot = s.find_last_of('.');
    if (dot == std::string::npos || dot < from) dot = s.size();
    return AnsiString(s.substr(from, dot - from));
}

TApplication::TApplication() : TComponent(nullptr), Title(ProgramName()) {}

TApplication::~TApplication() = default;

// Every window class of the library is its own or the system's basic one (button, edit), so
// nothing is to be registered before the first form, and the common controls' library is not
// loaded at all.
void TApplication::Initialize() {}

HWND TApplication::Handle() const { return MainThreadWindow(); }

void TApplication::SetMainForm(TComponent* Form, std::function<void()> Show) {
    FMainForm = Form;
    ShowMain = std::move(Show);
}

bool TApplication::HandleMessage(MSG& Msg) {
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return false;
    }
    bool handled = false;
    if (OnMessage) OnMessage(Msg, handled);
    if (!handled) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return true;
}

void TApplication::Run() {
    if (FMainForm && ShowMainForm && ShowMain) ShowMain();
    MSG msg;
    while (!FTerminated) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            FTerminated = true;
            break;
        }
        HandleMessage(msg);
    }
}

namespace {

// WM_SETREDRAW off takes a window's visible style without hiding it.
BOOL CALLBACK KeepShown(HWND Wnd, LPARAM) {
    if (IsWindowVisible(Wnd)) SendMessageA(Wnd, WM_SETREDRAW, FALSE, 0);
    return TRUE;
}

}  // namespace

// Terminated is set when the loop takes the WM_QUIT, so that none is left behind for the next
// modal loop (which would end at once) when Terminate comes before the loop runs.
// From then on no window of the main thread is hidden any more, only destroyed as the program
// ends: a hide first hands a shown window back to the window manager, and Wine's X driver waits
// up to two seconds for its answer, which a display without one never gives. Modal loops hide
// their window as they end, a closing panel hides itself, and so would every way out.
void TApplication::Terminate() {
    if (IsMainThread()) {
        EnumThreadWindows(GetCurrentThreadId(), KeepShown, 0);
        PostQuitMessage(0);
    } else {
        PostThreadMessageA(MainThreadID(), WM_QUIT, 0, 0);
    }
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!HandleMessage(msg)) break;  // WM_QUIT: Terminated now ends Run
}

namespace {

BOOL CALLBACK CollectEnabled(HWND Wnd, LPARAM Param) {
    if (IsWindowEnabled(Wnd)) reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Wnd);
    return TRUE;
}

}  // namespace

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, UINT Flags) {
    HWND active = GetActiveWindow();
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
    for (HWND w : disabled) EnableWindow(w, FALSE);
    // A disabled owner would be enabled again when the box closes; only one of ours may own it.
    HWND owner =
        std::find(disabled.begin(), disabled.end(), active) != disabled.end() ? active : nullptr;
    int result = ::MessageBoxA(owner, Text.c_str(), Caption.c_str(), Flags);
    for (HWND w : disabled)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    if (active && IsWindow(active)) SetActiveWindow(active);
    return result;
}

namespace {

// The box goes with its destruction, without the hide that EndDialog makes first (see
// Terminate): the program that ends its boxes is ending.
BOOL CALLBACK EndMessageBox(HWND Wnd, LPARAM) {
    char name[16] = {};
    GetClassNameA(Wnd, name, sizeof name);
    if (strcmp(name, "#32770") != 0 || !IsWindowVisible(Wnd)) return TRUE;
    KeepShown(Wnd, 0);
    EndDialog(Wnd, IDCANCEL);
    return TRUE;
}

}  // namespace

// The dialogs of this library's programs are its own forms: the system's dialog class is a box.
void TApplication::CloseMessageBoxes() {
    EnumThreadWindows(GetCurrentThreadId(), EndMessageBox, 0);
}

void TApplication::ShowException(const Exception* E) {
    AnsiString text = E ? E->Message : AnsiString();
    if (!text.IsEmpty() && text[text.Length()] != '.') text += '.';
    MessageBox(text, Title, MB_OK | MB_ICONSTOP);
}

void TApplication::ShowException(std::exception_ptr E) {
    try {
        if (E) std::rethrow_exception(E);
    } catch (const Exception& e) {
        ShowException(&e);
        return;
    } catch (...) {}
    ShowException(static_cast<const Exception*>(nullptr));
}

void ShowMessage(const AnsiString& Text) {
    Application->MessageBox(Text, Application->Title, MB_OK);
}

HCURSOR CursorHandle(TCursor Cursor) {
    LPCSTR id;
    switch (Cursor) {
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHandPoint: id = IDC_HAND; break;
    default: id = IDC_ARROW; break;
    }
    return LoadCursorA(nullptr, id);
}

TScreen::TCursorProperty& TScreen::TCursorProperty::operator=(TCursor NewValue) {
    Value = NewValue;
    if (Value != crDefault) {
        SetCursor(CursorHandle(Value));
        return *this;
    }
    // Let the window under the pointer choose its own cursor again.
    POINT at;
    HWND under = GetCursorPos(&at) ? WindowFromPoint(at) : nullptr;
    if (under && GetWindowThreadProcessId(under, nullptr) == GetCurrentThreadId())
        SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    else SetCursor(CursorHandle(crArrow));
    return *this;
}
