/*
 * Finds a program's windows and drives them through system input and window messages. List
 * enumerates each top-level window of a process and then its descendants, turning each into a
 * Window record through Describe. Find, Line and PressButton work on that list, while Click, Drag,
 * Point and ClickThrough move the real pointer to a record's screen centre and press with
 * SendInput. The other entry points walk windows directly, passing a small context struct through
 * the LPARAM of EnumWindows. A record's rectangles are read once, when it is described, so input
 * goes where the window was at that moment.
 */
#include "tools/uictl/UiControl.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace uictl {

namespace {

std::string Lower(std::string S) {
    std::transform(S.begin(), S.end(), S.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return S;
}

bool SameText(const std::string& A, const std::string& B) { return Lower(A) == Lower(B); }

std::string AtomProperty(HWND Wnd, const char* Property) {
    // The property holds a global atom in place of a pointer; no property, or atom 0, gives an
    // empty string.
    ATOM atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(Wnd, Property)));
    if (!atom) return std::string();
    char text[256];
    UINT n = GlobalGetAtomNameA(atom, text, sizeof(text));
    return std::string(text, n);
}

std::string ClassOf(HWND Wnd);

// The text the system keeps for the window, read without a message to its busy owner; an edit
// control and a tooltip keep their texts themselves and are asked.
std::string WindowText(HWND Wnd) {
    const std::string kind = ClassOf(Wnd);
    if (kind != "Edit" && kind != "tooltips_class32") {
        char text[1024];
        int n = GetWindowTextA(Wnd, text, sizeof(text));
        // Texts longer than 1023 characters are cut; a failed read (n of 0) gives an empty string.
        return std::string(text, n > 0 ? n : 0);
    }
    DWORD_PTR length = 0;
    // SMTO_ABORTIFHUNG and the 2 s limit keep a hung owner from stalling the tool; on failure the
    // text is empty.
    if (!SendMessageTimeoutA(Wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return std::string();
    // One extra byte for the terminator that WM_GETTEXT writes. The result is cut to what was
    // copied, never beyond the first reported length.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(Wnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(std::min<size_t>(copied, length));
    return text;
}

std::string ClassOf(HWND Wnd) {
    char name[256];
    int n = GetClassNameA(Wnd, name, sizeof(name));
    return std::string(name, n > 0 ? n : 0);
}

Window Describe(HWND Wnd, HWND Top) {
    Window w;
    w.Handle = Wnd;
    // A record is a form only when it is its own top-level window; every record carries its top
    // window's class as Form.
    w.IsForm = Wnd == Top;
    w.Form = ClassOf(Top);
    w.Name = AtomProperty(Wnd, "QvName");
    w.Class = ClassOf(Wnd);
    w.Text = WindowText(Wnd);
    w.Hint = AtomProperty(Wnd, "QvHint");
    GetWindowRect(Wnd, &w.Screen);
    w.Place = w.Screen;
    // A control's Place is mapped into its parent's client coordinates, both corners at once by
    // treating the RECT as two POINTs; a form's Place stays in screen coordinates.
    if (!w.IsForm) MapWindowPoints(nullptr, GetParent(Wnd), reinterpret_cast<POINT*>(&w.Place), 2);
    w.Visible = IsWindowVisible(Wnd) != FALSE;
    w.Enabled = IsWindowEnabled(Wnd) != FALSE;
    return w;
}

// Context for the enumeration callbacks: the process wanted, the current top window and the shared
// output list.
struct Collect {
    DWORD Pid;
    HWND Top;
    std::vector<Window>* Out;
};

// Always returns TRUE, so EnumChildWindows goes on through every descendant, not only the direct
// children.
BOOL CALLBACK ChildProc(HWND Wnd, LPARAM Param) {
    auto* c = reinterpret_cast<Collect*>(Param);
    c->Out->push_back(Describe(Wnd, c->Top));
    return TRUE;
}

BOOL CALLBACK TopProc(HWND Wnd, LPARAM Param) {
    auto* c = reinterpret_cast<Collect*>(Param);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    if (pid != c->Pid) return TRUE;
    c->Out->push_back(Describe(Wnd, Wnd));
    // A fresh context names this window as Top, so each of its descendants records this form.
    Collect children = {c->Pid, Wnd, c->Out};
    EnumChildWindows(Wnd, ChildProc, reinterpret_cast<LPARAM>(&children));
    return TRUE;
}

std::string Escape(const std::string& S) {
    std::string out;
    for (char ch : S) {
        // \r is dropped, and \n and \t become two-character escapes, so a record stays one
        // tab-separated line.
        if (ch == '\r') continue;
        if (ch == '\n') out += "\\n";
        else if (ch == '\t') out += "\\t";
        else out += ch;
    }
    return out;
}

std::string WithoutAmpersands(const std::string& S) {
    std::string out;
    for (char ch : S)
        if (ch != '&') out += ch;
    return out;
}

// Moves the pointer there; a zero relative move then makes the window under it see the pointer.
void MovePointer(int X, int Y) {
    SetCursorPos(X, Y);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(move));
}

void Button(bool Right, bool Down) {
    INPUT press = {};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = Right ? (Down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                             : (Down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    SendInput(1, &press, sizeof(press));
}

// Integer halves: a window spanning 10..21 has its centre at 15.
POINT Centre(const Window& W) {
    return POINT{(W.Screen.left + W.Screen.right) / 2, (W.Screen.top + W.Screen.bottom) / 2};
}

}  // namespace

DWORD FindProcess(const std::string& Target) {
    // An all-digit target is taken as a process id as it stands, without looking for such a
    // process; std::stoul throws on a value beyond unsigned long.
    if (!Target.empty() &&
        std::all_of(Target.begin(), Target.end(), [](unsigned char c) { return std::isdigit(c); }))
        return static_cast<DWORD>(std::stoul(Target));
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    DWORD found = 0;
    // Stops at the first process whose executable name matches in any case; of several instances,
    // the one the snapshot lists first is taken.
    for (BOOL more = Process32First(snapshot, &entry); more && !found;
         more = Process32Next(snapshot, &entry))
        if (SameText(entry.szExeFile, Target)) found = entry.th32ProcessID;
    CloseHandle(snapshot);
    return found;
}

std::vector<Window> List(DWORD Pid) {
    std::vector<Window> out;
    Collect c = {Pid, nullptr, &out};
    EnumWindows(TopProc, reinterpret_cast<LPARAM>(&c));
    return out;
}

bool Find(DWORD Pid, const std::string& Path, Window& Found) {
    // Without a dot, the whole path is the name and any form matches. With a dot, the text before
    // the first dot names the form, matched by window class or by the form's own name property.
    std::string form, name = Path;
    size_t dot = Path.find('.');
    if (dot != std::string::npos) {
        form = Path.substr(0, dot);
        name = Path.substr(dot + 1);
    }
    std::vector<Window> all = List(Pid);
    auto formMatches = [&](const Window& w) {
        if (form.empty()) return true;
        if (SameText(w.Form, form)) return true;
        for (const Window& f : all)
            if (f.IsForm && f.Form == w.Form && SameText(f.Name, form)) return true;
        return false;
    };
    // There are three passes in priority order: named controls, then unnamed controls by class,
    // then, only when no form is given, forms by class or name. The first hit in List order wins.
    for (const Window& w : all)
        if (!w.IsForm && !w.Name.empty() && SameText(w.Name, name) && formMatches(w)) {
            Found = w;
            return true;
        }
    // Windows of other programs (a tray icon, say) have no name; their class stands for it.
    for (const Window& w : all)
        if (!w.IsForm && w.Name.empty() && SameText(w.Class, name) && formMatches(w)) {
            Found = w;
            return true;
        }
    if (form.empty())
        for (const Window& w : all)
            if (w.IsForm && (SameText(w.Form, name) || SameText(w.Name, name))) {
                Found = w;
                return true;
            }
    return false;
}

std::string Line(const Window& W) {
    char place[96];
    // Tab-separated fields: kind, form, name, class, left, top, width, height (in parent client
    // coordinates for a control), visibility, enabled state, escaped text and escaped hint.
    snprintf(place, sizeof(place), "%ld\t%ld\t%ld\t%ld", static_cast<long>(W.Place.left),
             static_cast<long>(W.Place.top), static_cast<long>(W.Place.right - W.Place.left),
             static_cast<long>(W.Place.bottom - W.Place.top));
    return std::string(W.IsForm ? "form" : "control") + "\t" + W.Form + "\t" + W.Name + "\t" +
           W.Class + "\t" + place + "\t" + (W.Visible ? "visible" : "hidden") + "\t" +
           (W.Enabled ? "enabled" : "disabled") + "\t" + Escape(W.Text) + "\t" + Escape(W.Hint);
}

bool Click(const Window& W, bool Right) {
    POINT at = Centre(W);
    MovePointer(at.x, at.y);
    // The 30 ms pauses make the move, the press and the release arrive as separate steps; the
    // function returns true whatever SendInput did.
    Sleep(30);
    Button(Right, true);
    Sleep(30);
    Button(Right, false);
    return true;
}

namespace {

struct Cover {
    DWORD Pid;
    const std::string* Class;
    POINT At;
    bool Found;
};

BOOL CALLBACK CoverProc(HWND Wnd, LPARAM Param) {
    auto* c = reinterpret_cast<Cover*>(Param);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    RECT r;
    // The search ends at the first visible window of the process that has the wanted class and
    // whose screen rectangle holds the point; PtInRect leaves out the right and bottom edges.
    if (pid == c->Pid && IsWindowVisible(Wnd) && SameText(ClassOf(Wnd), *c->Class) &&
        GetWindowRect(Wnd, &r) && PtInRect(&r, c->At)) {
        c->Found = true;
        return FALSE;
    }
    return TRUE;
}

bool Covered(DWORD Pid, const std::string& Class, POINT At) {
    Cover c = {Pid, &Class, At, false};
    EnumWindows(CoverProc, reinterpret_cast<LPARAM>(&c));
    return c.Found;
}

}  // namespace

Through ClickThrough(DWORD Pid, const Window& From, const Window& W, const std::string& Class,
                     DWORD TimeoutMs) {
    const POINT from = Centre(From), at = Centre(W);
    MovePointer(from.x, from.y);
    const DWORD start = GetTickCount();
    while (!Covered(Pid, Class, at)) {
        // Polls every 10 ms; the unsigned difference of GetTickCount values stays right across its
        // wraparound.
        if (GetTickCount() - start >= TimeoutMs) return Through::NotCovered;
        Sleep(10);
    }
    // One input moves the pointer and presses: the system finds the window under the pointer
    // for the press in the same step, so nothing that the program does when the pointer arrives
    // (its hint going away) comes between the arrival and the press.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT press = {};
    press.type = INPUT_MOUSE;
    // Absolute input spans 0..65535 across the primary screen, and rounding up lands on the
    // intended pixel: x 960 on a 1920-wide screen gives (960*65536+1919)/1920 = 32768.
    press.mi.dx = (at.x * 65536 + width - 1) / width;
    press.mi.dy = (at.y * 65536 + height - 1) / height;
    press.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &press, sizeof(press));
    POINT landed = {};
    // The pointer is read back right after the input, so a landing on another pixel reports
    // Elsewhere; the press is still released either way.
    GetCursorPos(&landed);
    Sleep(30);
    Button(false, false);
    return landed.x == at.x && landed.y == at.y ? Through::Clicked : Through::Elsewhere;
}

bool Point(const Window& W) {
    POINT at = Centre(W);
    MovePointer(at.x, at.y);
    return true;
}

namespace {

struct TopWindows {
    DWORD Pid;
    std::vector<HWND> Found;
};

BOOL CALLBACK TopWindowProc(HWND Wnd, LPARAM Param) {
    auto* tops = reinterpret_cast<TopWindows*>(Param);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    if (pid == tops->Pid) tops->Found.push_back(Wnd);
    return TRUE;
}

}  // namespace

Logoff EndSession(DWORD Pid) {
    // The windows alone, no control read: the benchmark times the logoff from this call on.
    TopWindows windows = {Pid, {}};
    EnumWindows(TopWindowProc, reinterpret_cast<LPARAM>(&windows));
    const std::vector<HWND>& tops = windows.Found;
    // Long enough for a busy machine; a query left unanswered is no agreement.
    const DWORD waitMs = 30000;
    // All queries come first, and a refusal or an unanswered query stops before any WM_ENDSESSION
    // is sent. A window that is gone by the time its send fails counts as agreeing.
    for (HWND w : tops) {
        DWORD_PTR agreed = TRUE;
        if (!SendMessageTimeoutA(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                                 waitMs, &agreed)) {
            if (IsWindow(w)) return Logoff::NoAnswer;
        } else if (!agreed) {
            return Logoff::Refused;
        }
    }
    // wParam TRUE says the session does end; the answers and timeouts of these sends are ignored.
    for (HWND w : tops)
        if (IsWindow(w))
            SendMessageTimeoutA(w, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, waitMs,
                                nullptr);
    return Logoff::Agreed;
}

bool PostClick(const Window& W) {
    // Half the window's width and height, given in the client coordinates that WM_LBUTTONDOWN
    // carries. Posted messages move no pointer, so the control does not have to be on top.
    LPARAM at =
        MAKELPARAM((W.Screen.right - W.Screen.left) / 2, (W.Screen.bottom - W.Screen.top) / 2);
    return PostMessageA(W.Handle, WM_LBUTTONDOWN, MK_LBUTTON, at) &&
           PostMessageA(W.Handle, WM_LBUTTONUP, 0, at);
}

bool Drag(const Window& W, int Dx, int Dy, bool Right) {
    POINT at = Centre(W);
    MovePointer(at.x, at.y);
    Sleep(30);
    Button(Right, true);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // Ten moves, 20 ms apart; integer division puts the last one exactly at (Dx, Dy), so Dx 25
        // gives 2, 5, 7, ..., 25.
        Sleep(20);
        MovePointer(at.x + Dx * i / steps, at.y + Dy * i / steps);
    }
    Sleep(30);
    Button(Right, false);
    return true;
}

bool PressButton(DWORD Pid, const std::string& Text) {
    for (const Window& w : List(Pid)) {
        // Only visible, enabled Button controls are checked, in List order; the first whose text
        // matches in any case, ampersands ignored, is pressed.
        if (w.IsForm || !w.Visible || !w.Enabled || !SameText(w.Class, "Button")) continue;
        if (!SameText(WithoutAmpersands(w.Text), WithoutAmpersands(Text))) continue;
        // What a click on the button tells its dialog.
        int id = GetDlgCtrlID(w.Handle);
        // The parent receives the WM_COMMAND a click would send, with no mouse input at all;
        // success means only that the message was posted.
        return PostMessageA(GetParent(w.Handle), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(w.Handle)) != FALSE;
    }
    return false;
}

namespace {

struct Wanted {
    DWORD Pid;
    const std::string* ClassOrTitle;
    bool Found;
};

BOOL CALLBACK WantedProc(HWND Wnd, LPARAM Param) {
    auto* w = reinterpret_cast<Wanted*>(Param);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    // Invisible windows never count; a match is the window class or the exact title, in any case.
    if (pid != w->Pid || !IsWindowVisible(Wnd)) return TRUE;
    char title[256];
    int n = GetWindowTextA(Wnd, title, sizeof(title));
    if (SameText(ClassOf(Wnd), *w->ClassOrTitle) ||
        SameText(std::string(title, n > 0 ? n : 0), *w->ClassOrTitle)) {
        w->Found = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool Shown(DWORD Pid, const std::string& ClassOrTitle) {
    Wanted w = {Pid, &ClassOrTitle, false};
    EnumWindows(WantedProc, reinterpret_cast<LPARAM>(&w));
    return w.Found;
}

bool WaitWindow(DWORD Pid, const std::string& ClassOrTitle, DWORD TimeoutMs) {
    DWORD start = GetTickCount();
    // Looks once before the first sleep, so a zero timeout still checks once; after that it polls
    // every 50 ms.
    do {
        if (Shown(Pid, ClassOrTitle)) return true;
        Sleep(50);
    } while (GetTickCount() - start < TimeoutMs);
    return false;
}

bool ShowSystemCursor(LPCSTR Id, DWORD Ms) {
    HCURSOR cursor = LoadCursorA(nullptr, Id);
    if (!cursor) return false;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = cursor;
    wc.lpszClassName = "UictlCursorWindow";
    // The result is not checked here; a missing class shows up as CreateWindowExA failing.
    RegisterClassA(&wc);
    POINT at;
    GetCursorPos(&at);
    const int half = 40;
    // An 80 by 80 topmost popup centred on the pointer, with no taskbar button; its class cursor
    // is what shows while the pointer is over it.
    HWND wnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP,
                               at.x - half, at.y - half, 2 * half, 2 * half, nullptr, nullptr,
                               wc.hInstance, nullptr);
    if (!wnd) return false;
    ShowWindow(wnd, SW_SHOW);
    MovePointer(at.x, at.y);
    // The caller watches the display from here on, however long this program took to start.
    std::printf("shown\n");
    std::fflush(stdout);
    for (DWORD start = GetTickCount(); GetTickCount() - start < Ms;) {
        // Waking at least every 20 ms and dispatching every queued message keeps the window
        // answering, its cursor requests among them, until Ms have passed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    DestroyWindow(wnd);
    return true;
}

bool WindowRegion(const Window& W, RegionInfo& Region) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // Copies the window's region into rgn and returns its kind: NULLREGION, SIMPLEREGION or
    // COMPLEXREGION, or ERROR when the window has none.
    Region.Kind = GetWindowRgn(W.Handle, rgn);
    Region.Rects.clear();
    if (Region.Kind != ERROR) {
        // The first call only asks for the size. The data is an RGNDATA header followed by nCount
        // RECTs; if it cannot be read, Box is left unchanged.
        DWORD size = GetRegionData(rgn, 0, nullptr);
        std::vector<char> data(size);
        auto* header = reinterpret_cast<RGNDATA*>(data.data());
        if (size && GetRegionData(rgn, size, header)) {
            Region.Box = header->rdh.rcBound;
            auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
            Region.Rects.assign(rects, rects + header->rdh.nCount);
        }
    }
    DeleteObject(rgn);
    return Region.Kind != ERROR;
}

}  // namespace uictl
