#include "classlib/Forms.h"

#include <algorithm>

#include "classlib/StdCtrls.h"

namespace {

const UINT WM_QV_RELEASE = WM_APP + 0x61;

LRESULT CALLBACK OwnerWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

BOOL CALLBACK CollectEnabled(HWND Wnd, LPARAM Param) {
    auto* list = reinterpret_cast<std::pair<HWND, std::vector<HWND>*>*>(Param);
    if (Wnd != list->first && IsWindowEnabled(Wnd)) list->second->push_back(Wnd);
    return TRUE;
}

// Moves the rectangle into the work area of the monitor that it lies on most; one larger than
// the work area keeps its top-left corner, and with it a caption, inside.
void KeepInWorkArea(RECT& Place) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromRect(&Place, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    const LONG width = Place.right - Place.left, height = Place.bottom - Place.top;
    const LONG left = std::max(work.left, std::min(Place.left, work.right - width));
    const LONG top = std::max(work.top, std::min(Place.top, work.bottom - height));
    SetRect(&Place, left, top, left + width, top + height);
}

DWORD FrameStyle(TFormBorderStyle Border, TBorderIcons Icons, DWORD& ExStyle) {
    DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    ExStyle = 0;
    DWORD icons = 0;
    if (Icons & biSystemMenu) {
        icons |= WS_SYSMENU;
        if (Icons & biMinimize) icons |= WS_MINIMIZEBOX;
        if (Icons & biMaximize) icons |= WS_MAXIMIZEBOX;
    }
    switch (Border) {
    case bsNone: break;
    case bsSingle: style |= WS_CAPTION | icons; break;
    case bsSizeable: style |= WS_CAPTION | WS_THICKFRAME | icons; break;
    case bsDialog:
        style |= WS_CAPTION | DS_MODALFRAME | (icons & WS_SYSMENU);
        ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        style |= WS_CAPTION | (icons & WS_SYSMENU);
        ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    return style;
}

}  // namespace

HWND FormOwnerWindow() {
    static HWND owner = nullptr;
    if (owner && IsWindow(owner)) return owner;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnerWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TApplication";
    wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
    RegisterClassA(&wc);
    owner = CreateWindowExA(0, wc.lpszClassName, Application->Title.c_str(), WS_POPUP, 0, 0, 0, 0,
                            nullptr, nullptr, wc.hInstance, nullptr);
    return owner;
}

namespace {

// A form is named like its class without the leading T (TMainForm: MainForm).
AnsiString FormName(const char* ClassName) {
    return ClassName[0] == 'T' && ClassName[1] ? AnsiString(ClassName + 1) : AnsiString(ClassName);
}

// How long the session's end waits for a main form that puts its close off.
const DWORD SessionEndWaitMs = 60000;

// The system tells each top-level window of the program that the session ends, and may end the
// process once the last one has answered. So the main form's close runs in the first form's answer
// (its close query stops what the program runs and writes what must be written), and the program
// then ends as after any close: its message loop answers the other windows before the quit.
// A process that ended inside one answer would leave the others unanswered, and Wine's session end
// then counts their late answers against the next program's windows and waits for it for ever.
// A main form that puts the close off (what it waits for to wind down needs the main thread) is
// asked again while the messages are served, until it allows it or makes the close itself (its
// quit comes); one that still refuses after the bound is left to the system.
void EndProgramWithSession() {
    static bool ending = false;
    if (ending) return;
    ending = true;
    auto* main = dynamic_cast<TForm*>(Application->MainForm());
    const DWORD start = GetTickCount();
    bool closed = false;
    while (!closed && main && !main->AllowClose()) {
        if (GetTickCount() - start >= SessionEndWaitMs) {
            ending = false;
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                closed = true;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // A quit taken here is posted again for the message loop, which answers the other windows
    // before it takes it.
    Application->Terminate();
}

}  // namespace

TForm::TForm(TComponent* Owner, const char* ClassName)
    : TWinControl(Owner, nullptr, FormName(ClassName)) {
    IsVisible = false;
    BoundsWidth = 320;
    BoundsHeight = 240;
    DWORD ex;
    DWORD style = FrameStyle(Border, Icons, ex);
    CreateHandle(ClassName, style, ex, true, FormOwnerWindow());
}

// A shown form goes with its redraw off: its controls' windows then go without repainting it,
// and its own window is destroyed without the hide that would first hand it back to the window
// manager (Wine's X driver then waits up to two seconds for the manager's answer, which a display
// without one never gives). Nothing else asks for what the form covered to be drawn again.
TForm::~TForm() {
    DoDestroy();
    RECT covered;
    const bool shown = IsWindowVisible(Wnd) && GetWindowRect(Wnd, &covered);
    if (shown) SendMessageA(Wnd, WM_SETREDRAW, FALSE, 0);
    DestroyComponents();
    ReleaseWindow();
    if (shown)
        RedrawWindow(nullptr, &covered, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TForm::DoCreate() {
    if (Created) return;
    Created = true;
    if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
    if (Destroyed) return;
    Destroyed = true;
    if (OnDestroy) OnDestroy(this);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
    Border = Value;
    ApplyFrame();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
    Icons = Value;
    ApplyFrame();
}

void TForm::SetFormStyle(TFormStyle Value) {
    Style = Value;
    ApplyFrame();
}

// A frame change costs a top-level window some twenty server round trips under Wine, and the
// design sets the border style and the border icons one after the other: the frame is changed
// only when a bit that it is made of differs from what the window has.
void TForm::ApplyFrame() {
    DWORD ex;
    DWORD style = FrameStyle(Border, Icons, ex);
    if (Style == fsStayOnTop) ex |= WS_EX_TOPMOST;
    if (Application->MainForm() == this) ex |= WS_EX_APPWINDOW;
    if (IsVisible) style |= WS_VISIBLE;
    if (!IsEnabled) style |= WS_DISABLED;
    const DWORD styleBits = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU |
                            WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME | WS_VISIBLE |
                            WS_DISABLED;
    const DWORD exBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW | WS_EX_TOPMOST;
    const DWORD hasStyle = static_cast<DWORD>(GetWindowLongPtrA(Wnd, GWL_STYLE));
    const DWORD hasEx = static_cast<DWORD>(GetWindowLongPtrA(Wnd, GWL_EXSTYLE));
    if ((hasStyle & styleBits) == style && (hasEx & exBits) == ex) return;
    SetWindowLongPtrA(Wnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowLongPtrA(Wnd, GWL_EXSTYLE, static_cast<LONG_PTR>(ex & ~WS_EX_TOPMOST));
    SetWindowPos(Wnd, Style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (WantedClientWidth >= 0) SetClientSize(WantedClientWidth, WantedClientHeight);
}

int TForm::ClientWidth() const {
    RECT r;
    GetClientRect(Wnd, &r);
    return r.right;
}

int TForm::ClientHeight() const {
    RECT r;
    GetClientRect(Wnd, &r);
    return r.bottom;
}

void TForm::SetClientSize(int Width, int Height) {
    WantedClientWidth = Width;
    WantedClientHeight = Height;
    RECT r = {0, 0, Width, Height};
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(Wnd, GWL_STYLE));
    DWORD ex = static_cast<DWORD>(GetWindowLongPtrA(Wnd, GWL_EXSTYLE));
    AdjustWindowRectEx(&r, style, FALSE, ex);
    SetBounds(BoundsLeft, BoundsTop, r.right - r.left, r.bottom - r.top);
}

// A form centred on another form or on the screen is kept inside the work area of the monitor
// it comes to lie on, as the system keeps a dialog on the screen: the dialog of a window in a
// corner of the screen would otherwise lie partly off it, or under a taskbar.
void TForm::ApplyPlacement() {
    if (Placed) return;
    Placed = true;
    if (Placement == poDesigned) return;
    TForm* around = nullptr;
    if (Placement == poOwnerFormCenter) around = dynamic_cast<TForm*>(Owner());
    if ((Placement == poOwnerFormCenter || Placement == poMainFormCenter) && !around)
        around = dynamic_cast<TForm*>(Application->MainForm());
    if (around == this) around = nullptr;
    RECT place = {0, 0, Width(), Height()};
    if (around)
        OffsetRect(&place, around->Left() + (around->Width() - Width()) / 2,
                   around->Top() + (around->Height() - Height()) / 2);
    else
        OffsetRect(&place, (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2);
    KeepInWorkArea(place);
    SetBounds(place.left, place.top, Width(), Height());
}

void TForm::SetVisible(bool Value) {
    if (Value == IsVisible) return;
    if (Value) {
        ApplyPlacement();
        if (Application->MainForm() == this &&
            !(GetWindowLongPtrA(Wnd, GWL_EXSTYLE) & WS_EX_APPWINDOW)) {
            SetWindowLongPtrA(Wnd, GWL_EXSTYLE,
                              GetWindowLongPtrA(Wnd, GWL_EXSTYLE) | WS_EX_APPWINDOW);
            SetWindowTextA(FormOwnerWindow(), Application->Title.c_str());
        }
        if (OnShow) OnShow(this);
        IsVisible = true;
        ShowWindow(Wnd, IsEnabled ? SW_SHOW : SW_SHOWNA);
    } else {
        if (OnHide) OnHide(this);
        IsVisible = false;
        ShowWindow(Wnd, SW_HIDE);
    }
}

void TForm::SetEnabled(bool Value) {
    IsEnabled = Value;
    EnableWindow(Wnd, Value);
}

void TForm::Show() {
    SetVisible(true);
    if (IsEnabled) SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

bool TForm::AllowClose() {
    TCloseAction action = caHide;
    return CloseWith(action);
}

bool TForm::CloseWith(TCloseAction& Action) {
    if (!CloseQuery()) return false;
    if (OnClose) OnClose(this, Action);
    return Action != caNone;
}

void TForm::Close() {
    if (InModal) {
        Result = mrCancel;
        return;
    }
    TCloseAction action = caHide;
    if (!CloseWith(action)) return;
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: ShowWindow(Wnd, SW_MINIMIZE); break;
    case caFree:
        Hide();
        PostMessageA(Wnd, WM_QV_RELEASE, 0, 0);
        break;
    default: break;
    }
}

bool TForm::CloseModal() {
    if (AllowClose()) return true;
    Result = mrNone;
    return false;
}

TModalResult TForm::ShowModal() {
    if (IsVisible || !IsEnabled || InModal) throw Exception("Cannot make a visible window modal");
    if (GetCapture()) ReleaseCapture();
    HWND before = GetActiveWindow();
    std::vector<HWND> disabled;
    std::pair<HWND, std::vector<HWND>*> collect(Wnd, &disabled);
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&collect));
    for (HWND w : disabled) EnableWindow(w, FALSE);
    InModal = true;
    Result = mrNone;
    Show();
    MSG msg;
    while (true) {
        if (Result != mrNone && CloseModal()) break;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The application is ending: leave the quit request to the outer loop.
            PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 0);
            if (Result == mrNone) Result = mrCancel;
            break;
        }
        bool handled = false;
        if (Application->OnMessage) Application->OnMessage(msg, handled);
        if (!handled) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Enable the others before hiding, so that activation can go back to one of them.
    for (HWND w : disabled)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    Hide();
    InModal = false;
    if (before && IsWindow(before)) SetActiveWindow(before);
    return Result;
}

bool TForm::HandlesDialogKey(int Key) const {
    if (Key == VK_RETURN) {
        auto* focused = dynamic_cast<TButton*>(TControl::FromHandle(GetFocus()));
        return (focused && focused->OwnerForm() == this) ||
               (DefaultBtn && DefaultBtn->Visible() && DefaultBtn->Enabled());
    }
    if (Key == VK_ESCAPE) return CancelBtn && CancelBtn->Visible() && CancelBtn->Enabled();
    return false;
}

bool TForm::DialogKey(int Key) {
    if (!HandlesDialogKey(Key)) return false;
    TButton* press = CancelBtn;
    if (Key == VK_RETURN) {
        auto* focused = dynamic_cast<TButton*>(TControl::FromHandle(GetFocus()));
        press = focused && focused->OwnerForm() == this ? focused : DefaultBtn;
    }
    press->Click();
    return true;
}

void TForm::ControlFocused(TControl* Control) {
    if (Control != this) Active = Control;
}

void TForm::ControlGone(TControl* Control) {
    if (Active == Control) Active = nullptr;
    if (DefaultBtn == Control) DefaultBtn = nullptr;
    if (CancelBtn == Control) CancelBtn = nullptr;
}

void TForm::SetDefaultButton(TButton* Button, bool On) {
    if (On) DefaultBtn = Button;
    else if (DefaultBtn == Button) DefaultBtn = nullptr;
}

void TForm::SetCancelButton(TButton* Button, bool On) {
    if (On) CancelBtn = Button;
    else if (CancelBtn == Button) CancelBtn = nullptr;
}

namespace {

TControl* FirstFocusable(TWinControl* Container) {
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl* c = Container->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (c->CanFocus()) return c;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TControl* inner = FirstFocusable(w)) return inner;
    }
    return nullptr;
}

}  // namespace

void TForm::FocusFirst() {
    TControl* target =
        Active && Active->Handle() && IsWindowVisible(Active->Handle()) ? Active : nullptr;
    if (!target) target = FirstFocusable(this);
    if (target) target->SetFocus();
    else ::SetFocus(Wnd);
}

LRESULT TForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_CLOSE: Close(); return 0;
    case WM_ACTIVATE:
        if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam)) {
            FocusFirst();
            return 0;
        }
        break;
    case WM_QV_RELEASE: delete this; return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (WParam) EndProgramWithSession();
        return 0;
    default: break;
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}
