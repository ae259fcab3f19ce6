// Controls painted off screen and then shown in one step, one after another on a shown form:
// what each shows is its own picture over what lies below it, whatever was painted before it
// (a smaller or a larger control, a label that left its text colour and background mode set),
// and painting them again and again leaves no GDI object behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "classlib/Application.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "support/ProcessCounts.h"

namespace {

const COLORREF kLeft = RGB(20, 40, 200), kRight = RGB(30, 190, 60);
const int kPictureWidth = 240, kPictureHeight = 120;

// Left half one colour, right half another.
HBITMAP TwoColourPicture() {
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, kPictureWidth, kPictureHeight);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, picture);
    for (const COLORREF colour : {kLeft, kRight}) {
        RECT half = {colour == kLeft ? 0 : kPictureWidth / 2, 0,
                     colour == kLeft ? kPictureWidth / 2 : kPictureWidth, kPictureHeight};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &half, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return picture;
}

COLORREF Below(int formX, int formY) { return formX < kPictureWidth / 2 ? kLeft : kRight; }

// Runs the messages that are due (the form's activation among them) for about Ms milliseconds.
void Pump(DWORD Ms) {
    const DWORD start = GetTickCount();
    do {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        Sleep(10);
    } while (GetTickCount() - start < Ms);
}

void Repaint(TControl* control) {
    InvalidateRect(control->Handle(), nullptr, FALSE);
    UpdateWindow(control->Handle());
}

// Pixels of a see-through label away from its text that do not show the picture below.
int WrongBelow(TLabel* label, int textRows) {
    HDC dc = GetDC(label->Handle());
    int wrong = 0;
    for (int y = textRows; y < label->Height(); y += 2)
        for (int x = 0; x < label->Width(); x += 3)
            if (GetPixel(dc, x, y) != Below(label->Left() + x, label->Top() + y)) ++wrong;
    ReleaseDC(label->Handle(), dc);
    return wrong;
}

TEST(BufferedPaint, EachControlShowsItsOwnPictureOverWhatLiesBelow) {
    // The program's first paint is of a tiny control, so that the larger ones come after it.
    {
        TForm tiny(Application, "TTinyPaintTestForm");
        tiny.SetBounds(1000, 700, 60, 40);
        auto* label = new TLabel(&tiny, "Tiny");
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 8, 6);
        tiny.Show();
        Pump(100);
    }
    TForm form(Application, "TBufferedPaintTestForm");
    form.SetBounds(1000, 860, kPictureWidth + 20,
                   kPictureHeight + 40);  // clear of the pointer tests
    auto* picture = new TImage(&form, "Picture");
    picture->SetBounds(0, 0, kPictureWidth, kPictureHeight);
    picture->SetBitmap(TwoColourPicture());
    // A small label across the colours' border, with text in its top rows, and a larger one.
    auto* small = new TLabel(&form, "Small");
    small->SetAutoSize(false);
    small->SetTransparent(true);
    small->SetFont("Arial", 8, true, clYellow);
    small->SetCaption("8");
    small->SetBounds(100, 10, 40, 30);
    auto* large = new TLabel(&form, "Large");
    large->SetAutoSize(false);
    large->SetTransparent(true);
    large->SetBounds(20, 50, 200, 60);
    form.Show();
    Pump(300);

    const int smallText = 14;  // rows the 8-pixel text may touch
    TControl* order[] = {small, large, small, picture, large, small};
    for (TControl* control : order) {
        Repaint(control);
        EXPECT_EQ(WrongBelow(small, smallText), 0) << "after " << control->Name.c_str();
        EXPECT_EQ(WrongBelow(large, 0), 0) << "after " << control->Name.c_str();
    }
    // The text itself is drawn over the picture.
    HDC dc = GetDC(small->Handle());
    int text = 0;
    for (int y = 0; y < smallText; ++y)
        for (int x = 0; x < small->Width(); ++x)
            text += GetPixel(dc, x, y) != Below(small->Left() + x, small->Top() + y);
    ReleaseDC(small->Handle(), dc);
    EXPECT_GT(text, 0);

    Pump(50);
    const long objects = OwnGdiObjects();
    ASSERT_GT(objects, 0);
    for (int i = 0; i < 50; ++i)
        for (TControl* control : order) Repaint(control);
    EXPECT_EQ(OwnGdiObjects(), objects);
}

}  // namespace
