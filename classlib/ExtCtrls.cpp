/*
 * TPanel paints its own bevel and a centred one-line caption in WM_PAINT, and shrinks its
 * ClientRect while a bevel is shown. TImage owns one bitmap: it deletes the previous bitmap when
 * one is replaced and the last one on destruction. It draws the bitmap through PaintTo, borrowing
 * the shared scratch DC when Take gives one and otherwise making a DC of its own for that draw.
 */
#include "classlib/ExtCtrls.h"

#include <algorithm>

#include "classlib/Graphics.h"

namespace {

// The DC that holds a picture while it is drawn; never destroyed, like the windows' registry.
TScratchDC& Sources = *new TScratchDC;

}  // namespace

// ---- TPanel ----

TPanel::TPanel(TWinControl* Parent, const AnsiString& Name) : TWinControl(Parent, Parent, Name) {
    SetColor(Parent->Color());
    BoundsWidth = 185;
    BoundsHeight = 41;
    CreateHandle("TPanel", WS_CLIPCHILDREN, 0, true);
}

void TPanel::SetBevelOuter(TPanelBevel Value) {
    Bevel = Value;
    Invalidate();
}

RECT TPanel::ClientRect() const {
    RECT r = TWinControl::ClientRect();
    // One pixel per side, the width of the single edge that WM_PAINT draws for either bevel.
    if (Bevel != bvNone) InflateRect(&r, -1, -1);
    return r;
}

void TPanel::SetCaption(const AnsiString& Value) {
    TControl::SetCaption(Value);
    Invalidate();
}

LRESULT TPanel::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd, &ps);
        RECT r;
        GetClientRect(Wnd, &r);
        if (Bevel != bvNone)
            DrawEdge(dc, &r, Bevel == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        if (!Text.IsEmpty()) {
            HGDIOBJ old = SelectObject(dc, FontHandle());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, ColorToRGB(Font().Color));
            DrawTextA(dc, Text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            SelectObject(dc, old);
        }
        EndPaint(Wnd, &ps);
        return 0;
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}

// ---- TImage ----

TImage::TImage(TWinControl* Parent, const AnsiString& Name) : TControl(Parent, Parent, Name) {
    BoundsWidth = 105;
    BoundsHeight = 105;
    CreateHandle("TImage", 0, 0, true);
}

TImage::~TImage() {
    if (Picture) DeleteObject(Picture);
}

void TImage::LoadFromResourceID(int Id) {
    SetBitmap(LoadPackedBitmap(GetModuleHandleA(nullptr), Id));
}

void TImage::SetBitmap(HBITMAP Bitmap) {
    // The image owns its bitmap, so the old one is freed before it is replaced; passing the
    // current handle again would free it.
    if (Picture) DeleteObject(Picture);
    Picture = Bitmap;
    Invalidate();
}

// Only the flag is stored, and the window is not disabled; TakesMouse reads it to let the mouse
// through.
void TImage::SetEnabled(bool Value) { IsEnabled = Value; }

bool TImage::PaintTo(HDC DC, int X, int Y) {
    if (!Picture) return false;
    BITMAP info;
    GetObjectA(Picture, sizeof(info), &info);
    // Take may give no DC. A compatible DC is then made for this draw alone and deleted
    // afterwards, while a taken one goes back through Give.
    HDC source = Sources.Take(DC);
    HDC memory = source ? source : CreateCompatibleDC(DC);
    HGDIOBJ old = SelectObject(memory, Picture);
    // The copy is clipped to the smaller of bitmap and control. A 200 x 50 bitmap in the default
    // 105 x 105 image copies 105 x 50 pixels from its top-left corner.
    BitBlt(DC, X, Y, std::min<int>(info.bmWidth, Width()), std::min<int>(info.bmHeight, Height()),
           memory, 0, 0, SRCCOPY);
    // The previous object is selected back so that the bitmap is not left selected into a DC that
    // outlives this call.
    SelectObject(memory, old);
    if (source) Sources.Give();
    else DeleteDC(memory);
    return true;
}

LRESULT TImage::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    // Returning 1 reports the background as erased, so the class brush never paints over the area
    // first.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        // What the picture does not cover shows what lies below it.
        PaintBuffered(true);
        return 0;
    default: return TControl::WndProc(Msg, WParam, LParam);
    }
}
