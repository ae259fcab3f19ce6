/*
 * Implements labels, push buttons, memos and radio groups on top of the class library's controls.
 * A label has no native text control: it measures and draws its caption with GDI itself. A button
 * reports itself to its form as the default or cancel button and passes its modal result on. Memos
 * and radio groups each own a TStringList subclass whose Add and Clear push every change straight
 * back into the control. For a memo that resends the whole edit text. For a radio group it
 * recreates all its child radio buttons, checks the selected one again and lays them out in one
 * column.
 */
#include "classlib/StdCtrls.h"

// ---- TLabel ----

TLabel::TLabel(TWinControl* Parent, const AnsiString& Name) : TControl(Parent, Parent, Name) {
    // Takes the parent's colour, so the fill in PaintTo of an opaque label matches the background
    // it sits on.
    SetColor(Parent->Color());
    CreateHandle("TLabel", 0, 0, true);
}

// Measuring in AdjustBounds and drawing in DrawCaption use the same flags, so the measured
// rectangle is the one that gets drawn. Left alignment needs no flag because it is DrawText's
// default.
UINT TLabel::TextFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (Wrap) flags |= DT_WORDBREAK;
    if (Align == taRightJustify) flags |= DT_RIGHT;
    else if (Align == taCenter) flags |= DT_CENTER;
    return flags;
}

void TLabel::SetCaption(const AnsiString& Value) {
    // Setting the same caption again does nothing: no resize and no repaint.
    if (Value == Text) return;
    TControl::SetCaption(Value);
    AdjustBounds();
    Invalidate();
}

// Only the flag and a repaint change here. DrawCaption picks grey or font colour from IsEnabled on
// the next paint.
void TLabel::SetEnabled(bool Value) {
    IsEnabled = Value;
    Invalidate();
}

// Turning AutoSize off keeps the current bounds, because AdjustBounds then returns at once.
void TLabel::SetAutoSize(bool Value) {
    Auto = Value;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment Value) {
    Align = Value;
    Invalidate();
}

// Wrapping changes how the text is measured, so the bounds are worked out again before the
// repaint.
void TLabel::SetWordWrap(bool Value) {
    Wrap = Value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool Value) {
    SeeThrough = Value;
    Invalidate();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustBounds();
}

// Does nothing until the window exists or while AutoSize is off. A wrapping label keeps its width
// and takes the height of the wrapped text. A non-wrapping label takes the text's own width and
// height.
void TLabel::AdjustBounds() {
    if (!Auto || !Wnd) return;
    // Measures on a screen DC with the label's font selected, and restores the old font before
    // releasing the DC.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    // With right at 0, DT_CALCRECT widens the rectangle to the longest line. When wrapping, it
    // breaks lines at the current width and only the bottom grows.
    RECT r = {0, 0, Wrap ? Width() : 0, 0};
    // An empty caption keeps the height of a line.
    AnsiString measured = Text.IsEmpty() ? AnsiString(" ") : Text;
    DrawTextA(dc, measured.c_str(), -1, &r, TextFlags() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int width = Wrap ? Width() : r.right;
    int left = Left();
    // Keeps the aligned edge in place. Say Left is 100, the width is 80 and the text measures 50.
    // Right-aligned, left becomes 130, so the right edge stays at 180. Centred, left becomes 115,
    // so the centre stays at 140.
    if (!Wrap && Align == taRightJustify) left += Width() - width;
    else if (!Wrap && Align == taCenter) left += (Width() - width) / 2;
    SetBounds(left, Top(), width, r.bottom);
}

// Draws the text in transparent mode, so it lies over PaintTo's fill or over whatever the parent
// drew. A disabled label uses the system grey text colour.
void TLabel::DrawCaption(HDC DC, RECT Area) {
    HGDIOBJ old = SelectObject(DC, FontHandle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, IsEnabled ? ColorToRGB(Font().Color) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(DC, Text.c_str(), -1, &Area, TextFlags());
    SelectObject(DC, old);
}

// Paints the label into any DC at offset X,Y. The background is filled only when the label is not
// transparent, and the answer is always true.
bool TLabel::PaintTo(HDC DC, int X, int Y) {
    RECT area = {X, Y, X + Width(), Y + Height()};
    if (!SeeThrough) {
        HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
        FillRect(DC, &area, brush);
        DeleteObject(brush);
    }
    DrawCaption(DC, area);
    return true;
}

LRESULT TLabel::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    // Claims the erase as done, so nothing is drawn before PaintBuffered paints the whole label.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintBuffered(SeeThrough); return 0;
    default: return TControl::WndProc(Msg, WParam, LParam);
    }
}

// ---- TButton ----

TButton::TButton(TWinControl* Parent, const AnsiString& Name) : TWinControl(Parent, Parent, Name) {
    // Default size, set before the native window is created.
    BoundsWidth = 75;
    BoundsHeight = 25;
    CreateHandle("Button", BS_PUSHBUTTON | WS_TABSTOP, 0, false);
}

// Withdraws this button from its form's default and cancel roles before the object goes away.
TButton::~TButton() {
    if (TForm* form = OwnerForm()) {
        form->SetDefaultButton(this, false);
        form->SetCancelButton(this, false);
    }
}

void TButton::SetDefault(bool Value) {
    IsDefault = Value;
    if (TForm* form = OwnerForm()) form->SetDefaultButton(this, Value);
    // Besides the form's record, the native style is switched between default and plain push
    // button. TRUE asks for a redraw.
    SendMessageA(Wnd, BM_SETSTYLE, Value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::SetCancel(bool Value) {
    IsCancel = Value;
    if (TForm* form = OwnerForm()) form->SetCancelButton(this, Value);
}

void TButton::Click() {
    // The form's modal result is set before the base Click runs the button's own handling.
    if (ModalResult != mrNone)
        if (TForm* form = OwnerForm()) form->SetModalResult(ModalResult);
    TControl::Click();
}

void TButton::Command(WORD Code) {
    // Only the click notification leads to Click; other notification codes are ignored.
    if (Code == BN_CLICKED) Click();
}

// ---- TStringList ----

void TStringList::Add(const AnsiString& S) { Items.push_back(S); }

void TStringList::Clear() { Items.clear(); }

// Every line, the last included, gets CR LF: {"a","b"} gives "a\r\nb\r\n". An empty list gives an
// empty string.
AnsiString TStringList::Text() const {
    AnsiString text;
    for (const AnsiString& line : Items) text += line + "\r\n";
    return text;
}

// ---- TMemo ----

class TMemo::MemoLines : public TStringList {
public:
    explicit MemoLines(TMemo* Memo) : Memo(Memo) {}
    // Each Add sends the memo's whole text again, not just the new line.
    void Add(const AnsiString& S) override {
        TStringList::Add(S);
        Memo->ShowLines();
    }
    void Clear() override {
        TStringList::Clear();
        Memo->ShowLines();
    }

private:
    TMemo* Memo;
};

TMemo::TMemo(TWinControl* Parent, const AnsiString& Name)
    : TWinControl(Parent, Parent, Name), Lines(new MemoLines(this)) {
    SetColor(clWindow);
    BoundsWidth = 185;
    BoundsHeight = 89;
    // A native multi-line edit control with a sunken client edge.
    CreateHandle("Edit", ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, false);
}

// The memo owns its line list and the last brush that CtlColor made.
TMemo::~TMemo() {
    delete Lines;
    if (Brush) DeleteObject(Brush);
}

void TMemo::ShowLines() {
    // The last line has no line break after it, as the memo shows it.
    AnsiString text = Lines->Text();
    // Removes the final CR LF: "a\r\nb\r\n" of six characters becomes "a\r\nb". An empty text is
    // left as it is.
    if (text.Length() >= 2) text.SetLength(text.Length() - 2);
    TControl::SetCaption(text);
}

void TMemo::SetReadOnly(bool Value) { SendMessageA(Wnd, EM_SETREADONLY, Value, 0); }

void TMemo::SetScrollBars(TScrollStyle Value) {
    // Sets the bars that were asked for and clears only the others. For ssVertical, WS_VSCROLL is
    // set and only WS_HSCROLL is cleared.
    DWORD set = 0, clear = WS_HSCROLL | WS_VSCROLL;
    if (Value == ssVertical || Value == ssBoth) set |= WS_VSCROLL;
    if (Value == ssHorizontal || Value == ssBoth) set |= WS_HSCROLL;
    UpdateWindowStyle(set, clear & ~set);
    // SWP_FRAMECHANGED makes the window apply its changed scroll-bar style.
    SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ShowScrollBar(Wnd, SB_VERT, (set & WS_VSCROLL) != 0);
}

void TMemo::SetWordWrap(bool Value) {
    // A multi-line edit without ES_AUTOHSCROLL wraps its lines, so wrapping means removing that
    // style.
    if (Value) UpdateWindowStyle(0, ES_AUTOHSCROLL);
    else UpdateWindowStyle(ES_AUTOHSCROLL, 0);
}

void TMemo::SetAlign(TAlign Value) {
    // Only alClient does anything: the memo takes the parent's client rectangle once. Any other
    // value is ignored.
    if (Value != alClient) return;
    RECT r = Parent()->ClientRect();
    SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

HBRUSH TMemo::CtlColor(HDC DC) {
    // A fresh brush in the current colour on each call, and the previous one is deleted first, so
    // only one is alive at a time.
    if (Brush) DeleteObject(Brush);
    Brush = CreateSolidBrush(ColorToRGB(Color()));
    SetBkColor(DC, ColorToRGB(Color()));
    SetTextColor(DC, ColorToRGB(Font().Color));
    return Brush;
}

// ---- TRadioGroup ----

class TRadioGroup::GroupItems : public TStringList {
public:
    explicit GroupItems(TRadioGroup* Group) : Group(Group) {}
    void Add(const AnsiString& S) override {
        TStringList::Add(S);
        Group->Rebuild();
    }
    void Clear() override {
        TStringList::Clear();
        Group->Rebuild();
    }

private:
    TRadioGroup* Group;
};

// A plain BS_RADIOBUTTON does not check itself when clicked. The group sets every check state and
// the button only reports its index.
class TRadioGroup::GroupButton : public TWinControl {
public:
    GroupButton(TRadioGroup* Group, int Item, const AnsiString& Caption)
        : TWinControl(Group, Group, Group->Name + "Item" + AnsiString(Item)),
          Group(Group),
          Item(Item) {
        Text = Caption;
        CreateHandle("Button", BS_RADIOBUTTON | WS_TABSTOP, 0, false);
    }
    bool CanFocus() const override { return true; }

protected:
    void Command(WORD Code) override {
        if (Code == BN_CLICKED) Group->ButtonPicked(Item);
    }

private:
    TRadioGroup* Group;
    int Item;
};

TRadioGroup::TRadioGroup(TWinControl* Parent, const AnsiString& Name)
    : TWinControl(Parent, Parent, Name), Items(new GroupItems(this)) {
    SetColor(Parent->Color());
    BoundsWidth = 185;
    BoundsHeight = 105;
    // WS_CLIPCHILDREN keeps the group's frame painting from drawing over its radio buttons.
    CreateHandle("TRadioGroup", WS_CLIPCHILDREN, 0, true);
}

TRadioGroup::~TRadioGroup() {
    DestroyComponents();
    delete Items;
}

// Deletes every button and makes one per item. The new buttons are unchecked, so SetItemIndex
// checks the kept index again. An index past the new count turns into -1: index 3 with two items
// is -1.
void TRadioGroup::Rebuild() {
    for (GroupButton* b : Buttons) delete b;
    Buttons.clear();
    for (int i = 0; i < Items->Count(); ++i)
        Buttons.push_back(new GroupButton(this, i, Items->Strings(i)));
    if (Index >= Items->Count()) Index = -1;
    SetItemIndex(Index);
    Layout();
}

void TRadioGroup::Layout() {
    if (Buttons.empty()) return;
    // Say the font height is 13 and the group 105 high with four buttons. Then top is 17 and step
    // is (105 - 17 - 4) / 4 = 21. The buttons sit at 17, 38, 59 and 80, eight pixels in and 16
    // narrower than the group. A step of zero or less still gives each button a height of 1.
    int top = Font().Height + 4;
    int step = (Height() - top - 4) / static_cast<int>(Buttons.size());
    for (size_t i = 0; i < Buttons.size(); ++i)
        Buttons[i]->SetBounds(8, top + static_cast<int>(i) * step, Width() - 16,
                              step > 0 ? step : 1);
}

void TRadioGroup::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The buttons are laid out again on every change of bounds.
    Layout();
}

void TRadioGroup::SetCaption(const AnsiString& Value) {
    TControl::SetCaption(Value);
    Invalidate();
}

void TRadioGroup::SetItemIndex(int Value) {
    // Any value outside 0..Count-1 becomes -1 and unchecks every button. OnClick is not run from
    // here.
    Index = Value >= 0 && Value < Items->Count() ? Value : -1;
    for (size_t i = 0; i < Buttons.size(); ++i)
        SendMessageA(Buttons[i]->Handle(), BM_SETCHECK,
                     static_cast<int>(i) == Index ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioGroup::ButtonPicked(int Item) {
    // Clicking the button that is already checked does not run OnClick.
    if (Item == Index) return;
    SetItemIndex(Item);
    Click();
}

LRESULT TRadioGroup::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd, &ps);
        HGDIOBJ old = SelectObject(dc, FontHandle());
        // The etched frame starts half a font height down, so its top line runs through the
        // caption. The caption's rectangle is then filled with the group colour so the line does
        // not show behind the text.
        RECT frame = {0, Font().Height / 2, Width(), Height()};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        SIZE size;
        GetTextExtentPoint32A(dc, Text.c_str(), Text.Length(), &size);
        RECT label = {8, 0, 8 + size.cx, size.cy};
        HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
        FillRect(dc, &label, brush);
        DeleteObject(brush);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Font().Color));
        DrawTextA(dc, Text.c_str(), -1, &label, DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(Wnd, &ps);
        return 0;
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}
