#pragma once
// Controls over raw Win32. Every control is a child window of its parent's window; it carries its
// name in the window property "QvName" and its caption as window text, so that another process
// can find it by name, read it and click it (tools/uictl). The hint text is in "QvHint". Both
// properties hold global atoms.
//
// Stacking follows creation: a control created later lies above the ones created before it.
#include <windows.h>

#include <functional>
#include <vector>

#include "classlib/AnsiString.h"
#include "classlib/Application.h"
#include "classlib/Classes.h"

class TWinControl;
class TForm;

// Colours: RGB values as COLORREF, or a system colour as 0x80000000 + its COLOR_ index.
using TColor = int;
const TColor clBlack = 0x000000;
const TColor clMaroon = 0x000080;
const TColor clGreen = 0x008000;
const TColor clNavy = 0x800000;
const TColor clGray = 0x808080;
const TColor clSilver = 0xC0C0C0;
const TColor clRed = 0x0000FF;
const TColor clLime = 0x00FF00;
const TColor clYellow = 0x00FFFF;
const TColor clBlue = 0xFF0000;
const TColor clFuchsia = 0xFF00FF;
const TColor clAqua = 0xFFFF00;
const TColor clWhite = 0xFFFFFF;
const TColor clBtnFace = static_cast<TColor>(0x80000000u | COLOR_BTNFACE);
const TColor clWindow = static_cast<TColor>(0x80000000u | COLOR_WINDOW);
const TColor clWindowText = static_cast<TColor>(0x80000000u | COLOR_WINDOWTEXT);
const TColor clInfoBk = static_cast<TColor>(0x80000000u | COLOR_INFOBK);
const TColor clInfoText = static_cast<TColor>(0x80000000u | COLOR_INFOTEXT);
COLORREF ColorToRGB(TColor Color);

// A font by its character height in pixels. A form or control that names none has the system's
// dialog font, MS Sans Serif 8 points: 11-pixel characters on 13-pixel lines, which the sizes of
// the forms' texts are made for. A control starts with the font of its parent.
struct TFont {
    AnsiString Name = "MS Sans Serif";
    int Height = 11;
    bool Bold = false;
    TColor Color = clWindowText;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
const TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAlign { alNone, alClient };

class TControl : public TComponent {
public:
    ~TControl() override;

    HWND Handle() const { return Wnd; }
    TWinControl* Parent() const { return ParentControl; }
    TForm* OwnerForm() const;  // the form this control lies on (itself for a form)

    int Left() const { return BoundsLeft; }
    int Top() const { return BoundsTop; }
    int Width() const { return BoundsWidth; }
    int Height() const { return BoundsHeight; }
    void SetLeft(int Value) { SetBounds(Value, BoundsTop, BoundsWidth, BoundsHeight); }
    void SetTop(int Value) { SetBounds(BoundsLeft, Value, BoundsWidth, BoundsHeight); }
    void SetWidth(int Value) { SetBounds(BoundsLeft, BoundsTop, Value, BoundsHeight); }
    void SetHeight(int Value) { SetBounds(BoundsLeft, BoundsTop, BoundsWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    bool Visible() const { return IsVisible; }
    virtual void SetVisible(bool Value);
    bool Enabled() const { return IsEnabled; }
    virtual void SetEnabled(bool Value);

    AnsiString Caption() const { return Text; }
    virtual void SetCaption(const AnsiString& Value);

    const AnsiString& Hint() const { return HintText; }
    void SetHint(const AnsiString& Value);
    bool ShowHint() const { return HintShown; }
    void SetShowHint(bool Value) { HintShown = Value; }

    TCursor Cursor() const { return ControlCursor; }
    // Shown at once while the pointer is over the control (Screen->Cursor still has the last
    // word), also when the control is disabled next and the main thread then blocks.
    void SetCursor(TCursor Value);

    const TFont& Font() const { return ControlFont; }
    void SetFont(const TFont& Value);
    void SetFont(const AnsiString& Name, int Height, bool Bold, TColor Color);
    TColor Color() const { return ControlColor; }
    void SetColor(TColor Value);

    TPoint ClientToScreen(const TPoint& Point) const;
    TPoint ScreenToClient(const TPoint& Point) const;

    void Invalidate();
    void Update();  // paints what is invalid now
    void Repaint() {
        Invalidate();
        Update();
    }
    void BringToFront();
    void SetFocus();
    bool Focused() const;
    virtual bool CanFocus() const { return false; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Paints the control's own picture into DC at the given origin; used to show what lies below
    // a transparent control. False for controls that draw nothing there (windows of their own).
    virtual bool PaintTo(HDC DC, int X, int Y) { return false; }

    // The control of a window made by this library (main thread), or null.
    static TControl* FromHandle(HWND Wnd);

protected:
    // A control belongs to its parent, which deletes it; a form (null Parent) to Owner.
    TControl(TComponent* Owner, TWinControl* Parent, const AnsiString& Name);
    // Makes the control's window: a child of the parent's window, or for a form a top-level
    // window owned by OwnerWnd. A control of one of our own classes registers WindowClass; a
    // standard control (Button, Edit, ...) is subclassed, and ClassStyle applies to own classes
    // only. Called by the class's constructor.
    void CreateHandle(const char* WindowClass, DWORD Style, DWORD ExStyle, bool OwnClass,
                      HWND OwnerWnd = nullptr, UINT ClassStyle = 0);

    // The window procedure of the control; the default passes on to DefaultHandler.
    virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Answers WM_PAINT with PaintTo drawn off screen over, when ShowBelow, what the parent shows
    // below the control, so that the skin and the control's picture appear in one step.
    void PaintBuffered(bool ShowBelow);
    // Notifications sent to the parent about this control (WM_COMMAND codes, WM_CTLCOLOR*).
    virtual void Command(WORD Code) {}
    virtual HBRUSH CtlColor(HDC DC) { return nullptr; }
    virtual void Click();
    virtual void FontChanged();
    // Whether mouse input reaches the control (a disabled picture lets it through to its parent).
    virtual bool TakesMouse() const { return true; }

    HFONT FontHandle();
    bool IsStandard() const { return StandardProc != nullptr; }
    void UpdateWindowStyle(DWORD Set, DWORD Clear);
    // Parts the window from this object and destroys it; ~TControl does, where nothing did before.
    void ReleaseWindow();

    HWND Wnd = nullptr;
    TWinControl* ParentControl;
    int BoundsLeft = 0, BoundsTop = 0, BoundsWidth = 0, BoundsHeight = 0;
    bool IsVisible = true;
    bool IsEnabled = true;
    AnsiString Text;

private:
    friend class TWinControl;
    static LRESULT CALLBACK OwnClassProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    static LRESULT CALLBACK SubclassProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT Dispatch(UINT Msg, WPARAM WParam, LPARAM LParam);
    bool MouseMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
    bool KeyMessage(UINT Msg, WPARAM WParam);
    void SetAtomProperty(const char* Property, const AnsiString& Value);
    void AddAtomProperty(const char* Property, const AnsiString& Value);

    WNDPROC StandardProc = nullptr;
    AnsiString HintText;
    bool HintShown = false;
    TCursor ControlCursor = crDefault;
    TFont ControlFont;
    HFONT Font_ = nullptr;
    TColor ControlColor = clBtnFace;
    bool LeftPressed = false;
};

// A control that holds other controls.
class TWinControl : public TControl {
public:
    ~TWinControl() override;  // deletes the controls on it first, while it is still whole
    int ControlCount() const { return static_cast<int>(Children.size()); }
    TControl* Controls(int Index) const { return Children[static_cast<size_t>(Index)]; }

    // The client area, in this control's client coordinates.
    virtual RECT ClientRect() const;
    // Paints what lies below Child (this control's colour and the pictures of the controls
    // below it) into DC, whose origin is Child's top-left corner.
    void PaintBelow(const TControl* Child, HDC DC);
    // The deepest visible control at a point of this control's client area, windowless-looking
    // and disabled ones included; this control itself when no child is there.
    TControl* ControlAt(const POINT& ClientPoint);

protected:
    TWinControl(TComponent* Owner, TWinControl* Parent, const AnsiString& Name);
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    void FontChanged() override;

private:
    friend class TControl;
    std::vector<TControl*> Children;  // bottom to top
};
