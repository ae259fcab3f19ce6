#pragma once
// Panels and pictures.
#include "classlib/Controls.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// A container window. Its click comes on the left button's release after a press inside it; a
// disabled panel takes no mouse input at all.
class TPanel : public TWinControl {
public:
    TPanel(TWinControl* Parent, const AnsiString& Name);
    void SetBevelOuter(TPanelBevel Value);
    RECT ClientRect() const override;  // inside the bevel
    void SetCaption(const AnsiString& Value) override;

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    TPanelBevel Bevel = bvRaised;
};

// A bitmap of the program's resources, drawn at the control's top-left corner. A disabled
// picture lets the mouse through to what lies below it (its parent).
class TImage : public TControl {
public:
    TImage(TWinControl* Parent, const AnsiString& Name);
    ~TImage() override;

    // The packed picture of that number in the program's resources (classlib/Graphics.h); none
    // (an empty picture) when the resources have no such picture or it is damaged.
    void LoadFromResourceID(int Id);
    void SetBitmap(HBITMAP Bitmap);  // takes ownership
    HBITMAP Bitmap() const { return Picture; }
    void SetEnabled(bool Value) override;

    bool PaintTo(HDC DC, int X, int Y) override;

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    bool TakesMouse() const override { return Enabled(); }

private:
    HBITMAP Picture = nullptr;
};
