#include "classlib/Controls.h"

#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

#include "classlib/Forms.h"
#include "classlib/Graphics.h"

namespace {

// Every window of this library and its control; main thread only, like the windows themselves.
// Never destroyed: forms are deleted by the application object during static destruction.
std::unordered_map<HWND, TControl*>& Registry() {
    static auto* map = new std::unordered_map<HWND, TControl*>;
    return *map;
}

int NextControlId = 1000;

// Only a top-level window shows its class's icon. Under Wine a class with an icon costs some
// fifty server round trips (the icon, and the small one the system makes from it), so the
// controls' classes have none.
void RegisterOwnClass(const char* Name, WNDPROC Proc, bool TopLevel, UINT Style) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (GetClassInfoExA(instance, Name, &wc)) return;
    wc.cbSize = sizeof(wc);
    wc.style = Style;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = Name;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    if (TopLevel) wc.hIcon = LoadIconA(instance, "MAINICON");
    RegisterClassExA(&wc);
}

HFONT CreatePixelFont(const TFont& Font) {
    return CreateFontA(-Font.Height, 0, 0, 0, Font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Font.Name.c_str());
}

TShiftState ShiftFromKeys(WPARAM Keys) {
    TShiftState s = 0;
    if (Keys & MK_SHIFT) s |= ssShift;
    if (Keys & MK_CONTROL) s |= ssCtrl;
    if (Keys & MK_LBUTTON) s |= ssLeft;
    if (Keys & MK_RBUTTON) s |= ssRight;
    if (Keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

// The hint window: one for the program, shown after the pointer has rested on a control with a
// hint for half a second. The pointer is polled, so a control that takes no mouse input (a
// disabled one, a picture that lets the mouse through) shows its hint as well. The poll runs
// only while the pointer is over one of the program's windows: from a mouse message there until
// the pointer is over none of them. Asking ten times a second which window lies under the
// pointer costs the idle program most of what it spends, for the question reaches the windows
// of every program under it.
class HintWindow {
public:
    void Poll() {
        POINT at;
        HWND under = GetCursorPos(&at) ? WindowFromPoint(at) : nullptr;
        if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) {
            Hide();
            Over = nullptr;
            StopTimer();
            return;
        }
        TControl* over = ControlWithHintAt(under, at);
        bool pressed = GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0;
        DWORD now = GetTickCount();
        if (over != Over || pressed) {
            Hide();
            Over = pressed ? nullptr : over;
            Since = now;
            return;
        }
        if (!Over) return;
        if (!Shown && now - Since >= ShowDelay) Show(at, Over->Hint());
        else if (Shown && now - Since >= ShowDelay + HideAfter) Hide();
        else if (Shown && Over->Hint() != ShownText) Show(at, Over->Hint());
    }

    void Forget(TControl* Control) {
        if (Over == Control) {
            Hide();
            Over = nullptr;
        }
    }

    // A control has a hint: the poll is wanted from now on, whenever the pointer may be on one.
    void Want() {
        Wanted = true;
        Wake();
    }

    // A mouse message of one of the program's windows.
    void Wake() {
        if (Wanted && !Timer) Timer = SetTimer(nullptr, 0, PollMs, TimerProc);
    }

private:
    static const DWORD ShowDelay = 500;
    static const DWORD HideAfter = 5000;
    static const UINT PollMs = 100;

    void StopTimer() {
        if (Timer) KillTimer(nullptr, Timer);
        Timer = 0;
    }

    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);

    static TControl* ControlWithHintAt(HWND Under, POINT At) {
        auto* form = dynamic_cast<TWinControl*>(TControl::FromHandle(GetAncestor(Under, GA_ROOT)));
        if (!form || !form->Visible()) return nullptr;
        POINT client = At;
        ScreenToClient(form->Handle(), &client);
        TControl* c = form->ControlAt(client);
        while (c && !(c->ShowHint() && !c->Hint().IsEmpty())) c = c->Parent();
        return c;
    }

    void Show(POINT At, const AnsiString& Text) {
        if (!Wnd) Create();
        if (!Wnd) return;
        ShownText = Text;
        SetWindowTextA(Wnd, Text.c_str());
        HDC dc = GetDC(Wnd);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT r = {0, 0, 300, 0};
        DrawTextA(dc, Text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(Wnd, dc);
        // Below the pointer, kept on the screen.
        int width = r.right + 8, height = r.bottom + 4;
        int x = std::max(0, std::min<int>(At.x, GetSystemMetrics(SM_CXSCREEN) - width));
        int y = At.y + 20 + height <= GetSystemMetrics(SM_CYSCREEN) ? At.y + 20 : At.y - height - 4;
        SetWindowPos(Wnd, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        InvalidateRect(Wnd, nullptr, TRUE);
        Shown = true;
    }

    void Hide() {
        if (Wnd && Shown) ShowWindow(Wnd, SW_HIDE);
        Shown = false;
    }

    void Create() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "THintWindow";
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
        // Shown below the pointer, the hint lies over the controls that the pointer goes on to:
        // a click there must reach them. Its answer to the hit test lets clicks through only
        // where the system asks it, not where the display hands the press to the hint's own
        // window (Wine's X driver); a transparent layered window is passed over everywhere.
        Wnd = CreateWindowExA(
            WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT,
            "THintWindow", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
            nullptr);
        if (Wnd) SetLayeredWindowAttributes(Wnd, 0, 255, LWA_ALPHA);
    }

    static LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
        if (Msg == WM_NCHITTEST) return HTTRANSPARENT;
        if (Msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Wnd, &ps);
            RECT r;
            GetClientRect(Wnd, &r);
            FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
            char text[512];
            GetWindowTextA(Wnd, text, sizeof(text));
            HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
            InflateRect(&r, -3, -1);
            DrawTextA(dc, text, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, old);
            EndPaint(Wnd, &ps);
            return 0;
        }
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }

    HWND Wnd = nullptr;
    UINT_PTR Timer = 0;
    bool Wanted = false;
    TControl* Over = nullptr;
    DWORD Since = 0;
    bool Shown = false;
    AnsiString ShownText;
};

// Never destroyed, like the registry.
HintWindow& Hints = *new HintWindow;

// The off-screen canvas of the buffered paints; never destroyed, like the registry.
TScratchDC& Buffers = *new TScratchDC;

void CALLBACK HintWindow::TimerProc(HWND, UINT, UINT_PTR, DWORD) { Hints.Poll(); }

}  // namespace

COLORREF ColorToRGB(TColor Color) {
    unsigned c = static_cast<unsigned>(Color);
    if (c & 0x80000000u) return GetSysColor(static_cast<int>(c & 0xFF));
    return static_cast<COLORREF>(c & 0xFFFFFF);
}

// ---- TControl ----

TControl::TControl(TComponent* Owner, TWinControl* Parent, const AnsiString& AName)
    : TComponent(Parent ? Parent : Owner), ParentControl(Parent) {
    Name = AName;
    if (Parent) {
        ControlFont = Parent->ControlFont;
        Parent->Children.push_back(this);
    }
}

TControl::~TControl() {
    Hints.Forget(this);
    if (ParentControl)
        if (TForm* form = OwnerForm()) form->ControlGone(this);
    ReleaseWindow();
    if (Font_) DeleteObject(Font_);
    if (ParentControl) {
        auto& siblings = ParentControl->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TControl::ReleaseWindow() {
    if (!Wnd) return;
    HWND wnd = Wnd;
    SetAtomProperty("QvName", AnsiString());
    SetAtomProperty("QvHint", AnsiString());
    // Nothing of this object is reached while the window goes (its derived parts are gone).
    if (StandardProc)
        SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardProc));
    Registry().erase(wnd);
    Wnd = nullptr;
    DestroyWindow(wnd);
}

TControl* TControl::FromHandle(HWND Wnd) {
    auto it = Registry().find(Wnd);
    return it == Registry().end() ? nullptr : it->second;
}

TForm* TControl::OwnerForm() const {
    const TControl* c = this;
    while (c->ParentControl) c = c->ParentControl;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::CreateHandle(const char* WindowClass, DWORD Style, DWORD ExStyle, bool OwnClass,
                            HWND OwnerWnd, UINT ClassStyle) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND parentWnd = ParentControl ? ParentControl->Handle() : OwnerWnd;
    if (ParentControl) {
        Style |= WS_CHILD | WS_CLIPSIBLINGS;
        if (IsVisible) Style |= WS_VISIBLE;
    }
    if (OwnClass) RegisterOwnClass(WindowClass, OwnClassProc, ParentControl == nullptr, ClassStyle);
    HMENU id =
        ParentControl ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId++)) : nullptr;
    // An own-class window binds itself to this object at WM_NCCREATE, before CreateWindowEx
    // returns.
    HWND wnd = CreateWindowExA(ExStyle, WindowClass, Text.c_str(), Style, BoundsLeft, BoundsTop,
                               BoundsWidth, BoundsHeight, parentWnd, id, instance,
                               OwnClass ? this : nullptr);
    if (!wnd) throw Exception(AnsiString("Cannot create the window of ") + Name);
    Wnd = wnd;
    Registry()[wnd] = this;
    if (!OwnClass)
        StandardProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    AddAtomProperty("QvName", Name);
    if (ParentControl)
        SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!OwnClass) SendMessageA(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
}

LRESULT CALLBACK TControl::OwnClassProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TControl* control = FromHandle(Wnd);
    if (!control && Msg == WM_NCCREATE) {
        control = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTA*>(LParam)->lpCreateParams);
        control->Wnd = Wnd;
        Registry()[Wnd] = control;
    }
    if (!control) return DefWindowProcA(Wnd, Msg, WParam, LParam);
    return control->Dispatch(Msg, WParam, LParam);
}

LRESULT CALLBACK TControl::SubclassProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TControl* control = FromHandle(Wnd);
    if (!control) return DefWindowProcA(Wnd, Msg, WParam, LParam);
    return control->Dispatch(Msg, WParam, LParam);
}

LRESULT TControl::Dispatch(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // A disabled window gets no mouse moves, but the cursor is still set over it.
    if (Msg == WM_MOUSEMOVE || Msg == WM_NCMOUSEMOVE || Msg == WM_SETCURSOR) Hints.Wake();
    // Nothing may unwind through the system's window code: an event handler's exception is shown.
    try {
        return WndProc(Msg, WParam, LParam);
    } catch (...) {
        Application->ShowException(std::current_exception());
        return 0;
    }
}

LRESULT TControl::DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (StandardProc) return CallWindowProcA(StandardProc, Wnd, Msg, WParam, LParam);
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

void TControl::PaintBuffered(bool ShowBelow) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    const int width = Width() > 0 ? Width() : 1, height = Height() > 0 ? Height() : 1;
    HDC memory = Buffers.Take(dc, width, height);
    HBITMAP canvas = nullptr;
    HGDIOBJ old = nullptr;
    if (!memory) {
        memory = CreateCompatibleDC(dc);
        canvas = CreateCompatibleBitmap(dc, width, height);
        old = SelectObject(memory, canvas);
    }
    if (ShowBelow) Parent()->PaintBelow(this, memory);
    PaintTo(memory, 0, 0);
    BitBlt(dc, 0, 0, Width(), Height(), memory, 0, 0, SRCCOPY);
    if (canvas) {
        SelectObject(memory, old);
        DeleteObject(canvas);
        DeleteDC(memory);
    } else {
        Buffers.Give();
    }
    EndPaint(Wnd, &ps);
}

LRESULT TControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_NCHITTEST:
        if (!TakesMouse()) return HTTRANSPARENT;
        break;
    case WM_SETCURSOR:
        if (Screen->Cursor != crDefault) {
            ::SetCursor(CursorHandle(Screen->Cursor));
            return TRUE;
        }
        if (reinterpret_cast<HWND>(WParam) == Wnd && LOWORD(LParam) == HTCLIENT &&
            ControlCursor != crDefault) {
            ::SetCursor(CursorHandle(ControlCursor));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        if (MouseMessage(Msg, WParam, LParam)) return 0;
        break;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (KeyMessage(Msg, WParam)) return 0;
        break;
    case WM_SETFOCUS:
        if (TForm* form = OwnerForm()) form->ControlFocused(this);
        break;
    case WM_GETFONT:
        // A window of our own class draws with it, as a standard one with what WM_SETFONT gave.
        if (!StandardProc) return reinterpret_cast<LRESULT>(FontHandle());
        break;
    case WM_COMMAND:
        if (LParam) {
            if (TControl* child = FromHandle(reinterpret_cast<HWND>(LParam))) {
                child->Command(HIWORD(WParam));
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (TControl* child = FromHandle(reinterpret_cast<HWND>(LParam)))
            if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(WParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_NCDESTROY: {
        LRESULT result = DefaultHandler(Msg, WParam, LParam);
        Registry().erase(Wnd);
        Wnd = nullptr;
        return result;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(LParam);
        if (!(pos->flags & SWP_NOMOVE)) {
            BoundsLeft = pos->x;
            BoundsTop = pos->y;
        }
        if (!(pos->flags & SWP_NOSIZE)) {
            BoundsWidth = pos->cx;
            BoundsHeight = pos->cy;
        }
        break;
    }
    default: break;
    }
    return DefaultHandler(Msg, WParam, LParam);
}

bool TControl::MouseMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    int x = GET_X_LPARAM(LParam), y = GET_Y_LPARAM(LParam);
    TShiftState shift = ShiftFromKeys(WParam);
    bool ownClass = StandardProc == nullptr;
    switch (Msg) {
    case WM_MOUSEMOVE:
        if (OnMouseMove) OnMouseMove(this, shift, x, y);
        return false;
    case WM_LBUTTONDOWN:
        if (ownClass) {
            SetCapture(Wnd);
            LeftPressed = true;
        }
        if (OnMouseDown) OnMouseDown(this, mbLeft, shift, x, y);
        return false;
    case WM_LBUTTONUP: {
        bool clicked = false;
        if (ownClass && LeftPressed) {
            LeftPressed = false;
            if (GetCapture() == Wnd) ReleaseCapture();
            RECT r;
            GetClientRect(Wnd, &r);
            POINT p = {x, y};
            clicked = PtInRect(&r, p) != FALSE;
        }
        if (clicked) Click();
        if (OnMouseUp) OnMouseUp(this, mbLeft, shift, x, y);
        return false;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (OnMouseDown) OnMouseDown(this, Msg == WM_RBUTTONDOWN ? mbRight : mbMiddle, shift, x, y);
        return false;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (OnMouseUp) OnMouseUp(this, Msg == WM_RBUTTONUP ? mbRight : mbMiddle, shift, x, y);
        return false;
    default: return false;
    }
}

bool TControl::KeyMessage(UINT Msg, WPARAM WParam) {
    if (WParam != VK_RETURN && WParam != VK_ESCAPE) return false;
    TForm* form = OwnerForm();
    if (!form) return false;
    if (Msg == WM_CHAR) return form->HandlesDialogKey(static_cast<int>(WParam));
    return form->DialogKey(static_cast<int>(WParam));
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

// The bounds follow every move of the window (WM_WINDOWPOSCHANGED), so equal bounds mean the
// window is already there; moving it there again would cost a top-level window some twenty
// server round trips under Wine.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (Wnd && ALeft == BoundsLeft && ATop == BoundsTop && AWidth == BoundsWidth &&
        AHeight == BoundsHeight)
        return;
    BoundsLeft = ALeft;
    BoundsTop = ATop;
    BoundsWidth = AWidth;
    BoundsHeight = AHeight;
    if (Wnd)
        SetWindowPos(Wnd, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetVisible(bool Value) {
    IsVisible = Value;
    if (Wnd) ShowWindow(Wnd, Value ? SW_SHOWNA : SW_HIDE);
}

void TControl::SetEnabled(bool Value) {
    IsEnabled = Value;
    if (Wnd) EnableWindow(Wnd, Value);
}

void TControl::SetCaption(const AnsiString& Value) {
    if (Value == Text) return;
    Text = Value;
    if (Wnd) SetWindowTextA(Wnd, Text.c_str());
}

void TControl::SetHint(const AnsiString& Value) {
    if (Value == HintText) return;
    // An empty hint is never stored, so the first hint has no property to take away.
    const bool stored = !HintText.IsEmpty();
    HintText = Value;
    if (stored) SetAtomProperty("QvHint", HintText);
    else AddAtomProperty("QvHint", HintText);
    if (!HintText.IsEmpty()) Hints.Want();
}

void TControl::SetAtomProperty(const char* Property, const AnsiString& Value) {
    if (!Wnd) return;
    if (HANDLE old = RemovePropA(Wnd, Property))
        GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(old)));
    AddAtomProperty(Property, Value);
}

// A window just made has no property to remove: asking costs a server round trip under Wine,
// one for each of the forms' hundred and more windows.
void TControl::AddAtomProperty(const char* Property, const AnsiString& Value) {
    if (!Wnd || Value.IsEmpty()) return;
    // An atom holds at most 255 characters.
    ATOM atom = GlobalAddAtomA(Value.SubString(1, 255).c_str());
    if (atom) SetPropA(Wnd, Property, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

// The work that follows a change of cursor (the hourglass of a button) usually blocks the main
// thread, which then answers no WM_SETCURSOR: the cursor is put on the screen here, or it would
// change only after the work. Tested by place rather than by WindowFromPoint, which passes over
// a disabled control.
void TControl::SetCursor(TCursor Value) {
    ControlCursor = Value;
    POINT at;
    RECT box;
    if (!Wnd || !IsWindowVisible(Wnd) || !GetCursorPos(&at) || !GetWindowRect(Wnd, &box) ||
        !PtInRect(&box, at))
        return;
    HWND under = WindowFromPoint(at);
    if (!under || GetAncestor(under, GA_ROOT) != GetAncestor(Wnd, GA_ROOT)) return;
    ::SetCursor(CursorHandle(Screen->Cursor != crDefault ? Screen->Cursor : Value));
}

void TControl::SetFont(const TFont& Value) {
    ControlFont = Value;
    FontChanged();
}

void TControl::SetFont(const AnsiString& Name, int Height, bool Bold, TColor Color) {
    TFont f;
    f.Name = Name;
    f.Height = Height;
    f.Bold = Bold;
    f.Color = Color;
    SetFont(f);
}

HFONT TControl::FontHandle() {
    if (!Font_) Font_ = CreatePixelFont(ControlFont);
    return Font_;
}

void TControl::FontChanged() {
    HFONT old = Font_;
    Font_ = nullptr;
    if (Wnd && StandardProc)
        SendMessageA(Wnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
    if (old) DeleteObject(old);
    Invalidate();
}

void TControl::SetColor(TColor Value) {
    ControlColor = Value;
    Invalidate();
}

void TControl::UpdateWindowStyle(DWORD Set, DWORD Clear) {
    if (!Wnd) return;
    LONG_PTR style = GetWindowLongPtrA(Wnd, GWL_STYLE);
    LONG_PTR changed = (style | static_cast<LONG_PTR>(Set)) & ~static_cast<LONG_PTR>(Clear);
    if (changed != style) SetWindowLongPtrA(Wnd, GWL_STYLE, changed);
}

TPoint TControl::ClientToScreen(const TPoint& Point) const {
    POINT p = {Point.x, Point.y};
    if (Wnd) ::ClientToScreen(Wnd, &p);
    return TPoint(p.x, p.y);
}

TPoint TControl::ScreenToClient(const TPoint& Point) const {
    POINT p = {Point.x, Point.y};
    if (Wnd) ::ScreenToClient(Wnd, &p);
    return TPoint(p.x, p.y);
}

void TControl::Invalidate() {
    if (Wnd) InvalidateRect(Wnd, nullptr, TRUE);
}

void TControl::Update() {
    if (Wnd) UpdateWindow(Wnd);
}

void TControl::BringToFront() {
    if (ParentControl) {
        auto& siblings = ParentControl->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        siblings.push_back(this);
    }
    if (Wnd) SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::SetFocus() {
    if (Wnd) ::SetFocus(Wnd);
}

bool TControl::Focused() const { return Wnd && GetFocus() == Wnd; }

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* Owner, TWinControl* Parent, const AnsiString& Name)
    : TControl(Owner, Parent, Name) {}

TWinControl::~TWinControl() { DestroyComponents(); }

RECT TWinControl::ClientRect() const {
    RECT r = {0, 0, 0, 0};
    if (Wnd) GetClientRect(Wnd, &r);
    return r;
}

void TWinControl::FontChanged() { TControl::FontChanged(); }

void TWinControl::PaintBelow(const TControl* Child, HDC DC) {
    RECT area = {0, 0, Child->Width(), Child->Height()};
    HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
    FillRect(DC, &area, brush);
    DeleteObject(brush);
    RECT child = {Child->Left(), Child->Top(), Child->Left() + Child->Width(),
                  Child->Top() + Child->Height()};
    for (TControl* c : Children) {
        if (c == Child) break;
        if (!c->Visible()) continue;
        RECT r = {c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()}, both;
        if (IntersectRect(&both, &r, &child))
            c->PaintTo(DC, c->Left() - Child->Left(), c->Top() - Child->Top());
    }
}

TControl* TWinControl::ControlAt(const POINT& ClientPoint) {
    for (auto it = Children.rbegin(); it != Children.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible()) continue;
        RECT r = {c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
        if (!PtInRect(&r, ClientPoint)) continue;
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            POINT inner = {ClientPoint.x - c->Left(), ClientPoint.y - c->Top()};
            return w->ControlAt(inner);
        }
        return c;
    }
    return this;
}

LRESULT TWinControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_ERASEBKGND && !IsStandard()) {
        RECT r;
        GetClientRect(Wnd, &r);
        HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
        FillRect(reinterpret_cast<HDC>(WParam), &r, brush);
        DeleteObject(brush);
        return 1;
    }
    return TControl::WndProc(Msg, WParam, LParam);
}
