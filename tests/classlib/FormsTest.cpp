// Forms and controls as the system sees them: the frame a form's setters give its window, the
// moves its bounds make, what a setter leaves to be painted, the font a window draws with, the
// hint a window carries, and how a shown form goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace {

// Counts the messages by which the system recomputes a window's frame or moves it.
template <class Base>
class Counted : public Base {
public:
    using Base::Base;
    int FrameRecomputed = 0;  // WM_NCCALCSIZE
    int Moving = 0;           // WM_WINDOWPOSCHANGING

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
        if (Msg == WM_NCCALCSIZE) ++FrameRecomputed;
        if (Msg == WM_WINDOWPOSCHANGING) ++Moving;
        return Base::WndProc(Msg, WParam, LParam);
    }
};

class CountedForm : public Counted<TForm> {
public:
    explicit CountedForm(const char* ClassName) : Counted<TForm>(Application, ClassName) {}
};

DWORD StyleOf(const TControl& C) {
    return static_cast<DWORD>(GetWindowLongPtrA(C.Handle(), GWL_STYLE));
}
DWORD ExStyleOf(const TControl& C) {
    return static_cast<DWORD>(GetWindowLongPtrA(C.Handle(), GWL_EXSTYLE));
}

// Each step on the same form, in order: a setter that leaves every bit of the frame as it is
// must not make the system recompute it, one that changes a bit must apply it, and the client
// size stays as it was set.
TEST(TFormFrame, ChangesOnlyWhenABitOfItChanges) {
    CountedForm form("TFrameTestForm");
    form.SetClientSize(200, 100);
    struct Step {
        const char* what;
        std::function<void()> set;
        bool recomputed;
        DWORD styleHas, styleLacks, exHas, exLacks;
    } steps[] = {
        {"no border", [&] { form.SetBorderStyle(bsNone); }, true, WS_POPUP,
         WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0, WS_EX_TOOLWINDOW | WS_EX_TOPMOST},
        {"no icons on no border", [&] { form.SetBorderIcons(0); }, false, WS_POPUP,
         WS_CAPTION | WS_SYSMENU, 0, 0},
        {"no border again", [&] { form.SetBorderStyle(bsNone); }, false, WS_POPUP, WS_CAPTION, 0,
         0},
        {"stay on top", [&] { form.SetFormStyle(fsStayOnTop); }, true, WS_POPUP, WS_CAPTION,
         WS_EX_TOPMOST, 0},
        {"stay on top again", [&] { form.SetFormStyle(fsStayOnTop); }, false, WS_POPUP, 0,
         WS_EX_TOPMOST, 0},
        {"tool window", [&] { form.SetBorderStyle(bsToolWindow); }, true, WS_CAPTION, WS_SYSMENU,
         WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0},
        {"system menu", [&] { form.SetBorderIcons(biSystemMenu); }, true, WS_CAPTION | WS_SYSMENU,
         0, WS_EX_TOOLWINDOW, 0},
        {"the same icons", [&] { form.SetBorderIcons(biSystemMenu); }, false, WS_SYSMENU, 0, 0, 0},
        {"normal again", [&] { form.SetFormStyle(fsNormal); }, true, WS_CAPTION, 0,
         WS_EX_TOOLWINDOW, 0},
    };
    for (const Step& s : steps) {
        form.FrameRecomputed = 0;
        s.set();
        EXPECT_EQ(form.FrameRecomputed > 0, s.recomputed)
            << s.what << ": recomputed " << form.FrameRecomputed << " times";
        EXPECT_EQ(StyleOf(form) & s.styleHas, s.styleHas) << s.what;
        EXPECT_EQ(StyleOf(form) & s.styleLacks, 0u) << s.what;
        EXPECT_EQ(ExStyleOf(form) & s.exHas, s.exHas) << s.what;
        EXPECT_EQ(ExStyleOf(form) & s.exLacks, 0u) << s.what;
        EXPECT_EQ(form.ClientWidth(), 200) << s.what;
        EXPECT_EQ(form.ClientHeight(), 100) << s.what;
    }
}

// Bounds the window already has move nothing; bounds the system has changed behind the control's
// back are still applied, on a form and on a control alike.
TEST(TControlBounds, MoveTheWindowOnlyWhereItIsNot) {
    CountedForm form("TBoundsTestForm");
    form.SetBorderStyle(bsNone);
    auto* panel = new Counted<TPanel>(&form, "Panel");
    struct Case {
        const char* what;
        TControl* control;
        int* moving;
        RECT bounds;
    } cases[] = {
        {"form", &form, &form.Moving, {300, 200, 240, 160}},
        {"control", panel, &panel->Moving, {10, 20, 60, 30}},
    };
    for (const Case& c : cases) {
        const RECT& b = c.bounds;
        c.control->SetBounds(b.left, b.top, b.right, b.bottom);
        *c.moving = 0;
        c.control->SetBounds(b.left, b.top, b.right, b.bottom);
        EXPECT_EQ(*c.moving, 0) << c.what << ": the bounds it has";
        c.control->SetWidth(b.right + 5);
        EXPECT_GT(*c.moving, 0) << c.what << ": a new width";
        EXPECT_EQ(c.control->Width(), b.right + 5) << c.what;
        // Moved by the system, not by the control: its bounds follow, and the old ones apply.
        SetWindowPos(c.control->Handle(), nullptr, b.left + 7, b.top + 3, b.right, b.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(c.control->Left(), b.left + 7) << c.what;
        c.control->SetBounds(b.left, b.top, b.right, b.bottom);
        RECT r;
        GetWindowRect(c.control->Handle(), &r);
        if (c.control != &form)
            MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, b.left) << c.what;
        EXPECT_EQ(r.top, b.top) << c.what;
        EXPECT_EQ(r.right - r.left, b.right) << c.what;
    }
}

// The work area of the primary monitor, as the system gives it (on the bench's display, the
// screen).
RECT WorkArea() {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// Where a form comes to lie at its first showing. One centred on its owner form or on the screen
// lies centred where that fits the work area, and is moved inside it the least way where it does
// not: along the edge it would cross, its top-left corner inside when it is larger than the work
// area. One that keeps its design position keeps it, inside the work area or not.
TEST(TFormPlacement, CentredFormsLieInsideTheWorkAreaDesignedOnesWhereTheyAre) {
    const RECT work = WorkArea();
    ASSERT_GT(work.right - work.left, 400);
    const LONG midX = (work.left + work.right) / 2, midY = (work.top + work.bottom) / 2;
    const POINT design = {work.right - 50, work.bottom - 40};  // mostly off the work area
    struct Case {
        const char* what;
        TPosition position;
        RECT owner;  // left, top, width, height
        SIZE size;
        POINT expected;
    } cases[] = {
        {"on its owner in the middle", poOwnerFormCenter, {midX - 150, midY - 100, 300, 200},
         {200, 120}, {midX - 100, midY - 60}},
        // The utility's main window where it starts, and a dialog wider than it.
        {"on its owner in the bottom-right corner, wider than it", poOwnerFormCenter,
         {work.right - 308, work.bottom - 400, 308, 400}, {376, 256},
         {work.right - 376, work.bottom - 328}},
        {"on a small owner in the bottom-right corner", poOwnerFormCenter,
         {work.right - 100, work.bottom - 80, 100, 80}, {200, 120},
         {work.right - 200, work.bottom - 120}},
        {"on an owner partly off the top-left", poOwnerFormCenter,
         {work.left - 250, work.top - 150, 300, 200}, {200, 120}, {work.left, work.top}},
        {"larger than the work area", poOwnerFormCenter, {midX - 150, midY - 100, 300, 200},
         {work.right - work.left + 40, work.bottom - work.top + 30}, {work.left, work.top}},
        {"on the screen", poScreenCenter, {0, 0, 300, 200}, {200, 120},
         {(GetSystemMetrics(SM_CXSCREEN) - 200) / 2, (GetSystemMetrics(SM_CYSCREEN) - 120) / 2}},
        {"by its design", poDesigned, {work.right - 100, work.bottom - 80, 100, 80}, {200, 120},
         design},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm owner(Application, "TPlacementOwnerForm");
        owner.SetBorderStyle(bsNone);
        owner.SetBounds(c.owner.left, c.owner.top, c.owner.right, c.owner.bottom);
        TForm placed(&owner, "TPlacedForm");
        placed.SetBorderStyle(bsNone);
        placed.SetBounds(design.x, design.y, c.size.cx, c.size.cy);
        placed.SetPosition(c.position);
        placed.SetEnabled(false);  // shown without activation
        placed.SetVisible(true);
        RECT r;
        GetWindowRect(placed.Handle(), &r);
        EXPECT_EQ(r.left, c.expected.x);
        EXPECT_EQ(r.top, c.expected.y);
        EXPECT_EQ(r.right - r.left, c.size.cx);
        EXPECT_EQ(r.bottom - r.top, c.size.cy);
        placed.SetVisible(false);
    }
}

bool LeftToPaint(const TControl* C) { return GetUpdateRect(C->Handle(), nullptr, FALSE) != 0; }

COLORREF PixelAt(const TControl* C, int X, int Y) {
    HDC dc = GetDC(C->Handle());
    COLORREF c = GetPixel(dc, X, Y);
    ReleaseDC(C->Handle(), dc);
    return c;
}

// A bitmap whose upper half has one colour and lower half another.
HBITMAP TwoColours(int Width, int Height, COLORREF Upper, COLORREF Lower) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixel = static_cast<DWORD*>(bits);
    auto quad = [](COLORREF c) {
        return DWORD(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
    };
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) pixel[y * Width + x] = quad(y < Height / 2 ? Upper : Lower);
    return bitmap;
}

// The design's setters before the first show, a control's setters on a form that shows, and the
// colour a hidden control takes while it does not show.
TEST(TControlPaint, WhatShowsIsRepaintedAndWhatShowsLaterIsPaintedWhole) {
    TForm form(Application, "TPaintTestForm");
    form.SetBorderStyle(bsNone);
    form.SetBounds(100, 100, 200, 120);
    form.SetEnabled(false);  // shown without activation
    auto* label = new TLabel(&form, "Label");
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 80, 20);
    label->SetCaption("one");
    auto* image = new TImage(&form, "Image");
    image->SetBounds(100, 10, 30, 30);
    auto* panel = new TPanel(&form, "Panel");
    panel->SetBevelOuter(bvNone);
    panel->SetBounds(10, 60, 40, 40);
    panel->SetColor(clRed);
    auto* hidden = new TPanel(&form, "Hidden");
    hidden->SetBevelOuter(bvNone);
    hidden->SetBounds(100, 60, 40, 40);
    hidden->SetColor(clRed);
    hidden->SetVisible(false);
    // While the form has not shown, the setters' changes show at its first showing.
    panel->SetColor(clLime);
    form.SetVisible(true);
    UpdateWindow(form.Handle());
    EXPECT_EQ(PixelAt(panel, 20, 20), RGB(0, 255, 0)) << "a change before the first show";

    HBITMAP small = CreateBitmap(30, 30, 1, 32, nullptr);
    struct Step {
        const char* what;
        TControl* control;
        std::function<void()> set;
    } steps[] = {
        {"label caption", label, [&] { label->SetCaption("two"); }},
        {"label alignment", label, [&] { label->SetAlignment(taCenter); }},
        {"label transparency", label, [&] { label->SetTransparent(true); }},
        {"label font", label, [&] { label->SetFont("Arial", 15, true, clWhite); }},
        {"label enabled", label, [&] { label->SetEnabled(false); }},
        {"picture", image, [&] { image->SetBitmap(small); }},
        {"panel colour", panel, [&] { panel->SetColor(clBlue); }},
        {"panel bevel", panel, [&] { panel->SetBevelOuter(bvLowered); }},
        {"panel caption", panel, [&] { panel->SetCaption("x"); }},
    };
    for (const Step& s : steps) {
        UpdateWindow(form.Handle());
        ASSERT_FALSE(LeftToPaint(s.control)) << s.what;
        s.set();
        EXPECT_TRUE(LeftToPaint(s.control)) << s.what;
    }

    // A picture and a label drawn through the controls' paint buffer land the right way up.
    image->SetBitmap(TwoColours(30, 30, RGB(255, 0, 0), RGB(0, 0, 255)));
    label->SetTransparent(false);
    label->SetColor(clLime);
    UpdateWindow(form.Handle());
    EXPECT_EQ(PixelAt(image, 15, 2), RGB(255, 0, 0)) << "top of the picture";
    EXPECT_EQ(PixelAt(image, 15, 27), RGB(0, 0, 255)) << "bottom of the picture";
    EXPECT_EQ(PixelAt(label, 1, 1), RGB(0, 255, 0)) << "the label's background";

    // A control that does not show takes its change when it shows again.
    hidden->SetColor(clLime);
    EXPECT_FALSE(LeftToPaint(hidden));
    hidden->SetVisible(true);
    UpdateWindow(form.Handle());
    EXPECT_EQ(PixelAt(hidden, 20, 20), RGB(0, 255, 0)) << "a change while hidden";
    form.SetVisible(false);
}

// The font a control's window draws with, as the system holds it: face, character height, weight.
std::string FontOf(const TControl& C) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(C.Handle(), WM_GETFONT, 0, 0));
    LOGFONTA lf = {};
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return "(none)";
    return std::string(lf.lfFaceName) + " " + std::to_string(-lf.lfHeight) +
           (lf.lfWeight >= FW_BOLD ? " bold" : "");
}

// A form or control that names no font has the dialog font; a control starts with its parent's,
// and a font named for a control is its own.
TEST(TControlFont, NoneNamedIsTheDialogFontAndAControlStartsWithItsParents) {
    TForm plain(Application, "TPlainFontForm");
    auto* label = new TLabel(&plain, "Label");
    auto* button = new TButton(&plain, "Button");
    TForm named(Application, "TNamedFontForm");
    named.SetFont("Arial", 13, false, clWindowText);
    auto* panel = new TPanel(&named, "Panel");
    auto* inner = new TLabel(panel, "Inner");
    auto* own = new TButton(&named, "Own");
    own->SetFont("Arial", 15, true, clWindowText);
    auto* sibling = new TButton(&named, "Sibling");
    struct Case {
        const char* what;
        const TControl* control;
        const char* font;
    } cases[] = {
        {"a form naming none", &plain, "MS Sans Serif 11"},
        {"its label", label, "MS Sans Serif 11"},
        {"its button", button, "MS Sans Serif 11"},
        {"a form naming one", &named, "Arial 13"},
        {"its panel", panel, "Arial 13"},
        {"the panel's label", inner, "Arial 13"},
        {"a button naming its own", own, "Arial 15 bold"},
        {"the button after it", sibling, "Arial 13"},
    };
    for (const Case& c : cases) EXPECT_EQ(FontOf(*c.control), c.font) << c.what;
}

std::string HintProperty(const TControl& C) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(C.Handle(), "QvHint")));
    if (!atom) return "(none)";
    char text[256];
    UINT n = GlobalGetAtomNameA(atom, text, sizeof(text));
    return std::string(text, n);
}

// Each hint replaces the one before as the window's property, and no replaced hint stays behind
// in the system's atom table.
TEST(TControlHint, PropertyFollowsTheHintAndLeavesNoAtomBehind) {
    TForm form(Application, "THintPropertyForm");
    auto* panel = new TPanel(&form, "Panel");
    struct Step {
        const char* hint;
        const char* gone;  // a hint that must have left the atom table
    } steps[] = {
        {"qv hint test one", nullptr},
        {"qv hint test two", "qv hint test one"},
        {"", "qv hint test two"},
        {"qv hint test three", nullptr},
    };
    for (const Step& s : steps) {
        panel->SetHint(s.hint);
        EXPECT_EQ(HintProperty(*panel), *s.hint ? s.hint : "(none)") << s.hint;
        if (s.gone) {
            EXPECT_EQ(GlobalFindAtomA(s.gone), 0) << s.gone;
        }
    }
    delete panel;
    EXPECT_EQ(GlobalFindAtomA("qv hint test three"), 0);
}

// The windows of this thread that are hidden while it lives: a top-level window's hide is a
// handshake with the window manager, which Wine's X driver waits up to two seconds for where no
// manager answers.
class HideRecorder {
public:
    HideRecorder() {
        Hidden.clear();
        Hook = SetWindowsHookExA(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
    }
    ~HideRecorder() { UnhookWindowsHookEx(Hook); }
    bool Ok() const { return Hook != nullptr; }
    bool Hid(HWND Wnd) const { return std::count(Hidden.begin(), Hidden.end(), Wnd) > 0; }

private:
    static LRESULT CALLBACK Record(int Code, WPARAM WParam, LPARAM LParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(LParam);
        if (Code == HC_ACTION && call->message == WM_WINDOWPOSCHANGING &&
            reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_HIDEWINDOW)
            Hidden.push_back(call->hwnd);
        return CallNextHookEx(nullptr, Code, WParam, LParam);
    }
    static std::vector<HWND> Hidden;
    HHOOK Hook;
};
std::vector<HWND> HideRecorder::Hidden;

// A shown form with its controls goes without a hide of its window, and what it covered is left
// to be drawn again, which without the hide nothing else asks for.
TEST(TFormDestruction, AShownFormGoesUnhiddenAndWhatItCoveredIsRedrawn) {
    TForm below(Application, "TBelowTestForm");
    below.SetBorderStyle(bsNone);
    below.SetBounds(100, 100, 300, 200);
    below.SetVisible(true);
    auto* form = new TForm(Application, "TGoingTestForm");
    form->SetBorderStyle(bsNone);
    form->SetBounds(150, 130, 200, 120);
    auto* panel = new TPanel(form, "Panel");
    panel->SetBounds(10, 10, 80, 40);
    new TLabel(panel, "Label");
    new TButton(form, "Button");
    form->SetVisible(true);
    UpdateWindow(form->Handle());
    ValidateRect(below.Handle(), nullptr);
    ASSERT_FALSE(LeftToPaint(&below));
    const HWND going = form->Handle();
    {
        HideRecorder hides;
        ASSERT_TRUE(hides.Ok());
        delete form;
        EXPECT_FALSE(hides.Hid(going)) << "the form was hidden before it went";
    }
    EXPECT_FALSE(IsWindow(going));
    EXPECT_TRUE(LeftToPaint(&below)) << "what the form covered is not drawn again";
}

}  // namespace
