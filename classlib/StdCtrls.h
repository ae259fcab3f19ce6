#pragma once
// Labels, push buttons, memos and radio groups.
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Forms.h"

// A text drawn by its parent's hand: transparent over the skin when asked, of fixed size or
// sized to its text (then a right-aligned label keeps its right edge and a centred one its
// centre). It takes the mouse only while enabled.
class TLabel : public TControl {
public:
    TLabel(TWinControl* Parent, const AnsiString& Name);

    void SetCaption(const AnsiString& Value) override;
    void SetEnabled(bool Value) override;
    bool AutoSize() const { return Auto; }
    void SetAutoSize(bool Value);
    void SetAlignment(TAlignment Value);
    void SetWordWrap(bool Value);
    void SetTransparent(bool Value);
    bool Transparent() const { return SeeThrough; }

    bool PaintTo(HDC DC, int X, int Y) override;

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    void FontChanged() override;
    bool TakesMouse() const override { return Enabled(); }

private:
    void AdjustBounds();
    void DrawCaption(HDC DC, RECT Area);
    UINT TextFlags() const;

    bool Auto = true;
    TAlignment Align = taLeftJustify;
    bool Wrap = false;
    bool SeeThrough = false;
};

class TButton : public TWinControl {
public:
    TButton(TWinControl* Parent, const AnsiString& Name);
    ~TButton() override;

    // The default button is pressed by Enter, the cancel button by Esc.
    void SetDefault(bool Value);
    bool Default() const { return IsDefault; }
    void SetCancel(bool Value);
    bool Cancel() const { return IsCancel; }
    // Pressing the button sets its form's ModalResult to this, when it is not mrNone.
    TModalResult ModalResult = mrNone;

    void Click() override;
    bool CanFocus() const override { return true; }

protected:
    void Command(WORD Code) override;

private:
    bool IsDefault = false;
    bool IsCancel = false;
};

class TStringList {
public:
    virtual ~TStringList() = default;
    virtual void Add(const AnsiString& S);
    virtual void Clear();
    int Count() const { return static_cast<int>(Items.size()); }
    const AnsiString& Strings(int Index) const { return Items[static_cast<size_t>(Index)]; }
    AnsiString Text() const;  // each line ends in CR LF

protected:
    std::vector<AnsiString> Items;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
public:
    TMemo(TWinControl* Parent, const AnsiString& Name);
    ~TMemo() override;

    void SetReadOnly(bool Value);
    void SetScrollBars(TScrollStyle Value);
    void SetWordWrap(bool Value);
    // Fills the parent's client area (and follows it no further).
    void SetAlign(TAlign Value);

    // Lines->Add(...) shows the line at once.
    TStringList* Lines;

    bool CanFocus() const override { return true; }

protected:
    HBRUSH CtlColor(HDC DC) override;

private:
    class MemoLines;
    void ShowLines();
    HBRUSH Brush = nullptr;
};

// A framed group of radio buttons, one column. The buttons are child windows named after the
// group with "Item" and their index (RadioGroup1Item0, ...) and carry the item texts.
class TRadioGroup : public TWinControl {
public:
    TRadioGroup(TWinControl* Parent, const AnsiString& Name);
    ~TRadioGroup() override;

    TStringList* Items;
    int ItemIndex() const { return Index; }
    // Checks the item (-1: none). OnClick runs only when the user picks another item.
    void SetItemIndex(int Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetCaption(const AnsiString& Value) override;

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    class GroupItems;
    class GroupButton;
    void Rebuild();
    void Layout();
    void ButtonPicked(int Item);

    std::vector<GroupButton*> Buttons;
    int Index = -1;
};
