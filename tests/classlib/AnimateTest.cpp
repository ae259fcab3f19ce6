// The clip control on a shown form: each frame tick draws the next frame, centred, pixel for pixel
// as the file holds it, and over the whole frame again after a paint of part of the control;
// frames drawn many times over, and the clip closed and opened again, leave no GDI object behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "classlib/Application.h"
#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "skin/AviFile.h"
#include "support/ProcessCounts.h"

namespace {

const UINT_PTR kFrameTick = 1;
const int kWidth = 120, kHeight = 40;  // the 108 x 32 frames sit 6 and 4 pixels in

// Runs the messages that are due (the form's activation among them) for about Ms milliseconds.
void Pump(DWORD Ms = 0) {
    const DWORD start = GetTickCount();
    do {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        if (Ms) Sleep(10);
    } while (GetTickCount() - start < Ms);
}

// The pixel of the file's frame (bottom-up rows of blue, green, red).
COLORREF FilePixel(const skin::Avi& avi, int frame, int x, int y) {
    const size_t row = (avi.width * 3 + 3) / 4 * 4;
    const uint8_t* p = avi.frames[frame - 1] + (avi.height - 1 - y) * row + x * 3;
    return RGB(p[2], p[1], p[0]);
}

// Pixels of the frame that differ from the file's, over a grid that covers the frame's corners.
int WrongPixels(HWND wnd, const skin::Avi& avi, int frame, const RECT* only = nullptr) {
    HDC dc = GetDC(wnd);
    int wrong = 0;
    for (int y = 0; y < 32; y += 3)
        for (int x = 0; x < 108; x += 5) {
            POINT at = {x + 6, y + 4};
            if (only && !PtInRect(only, at)) continue;
            if (GetPixel(dc, at.x, at.y) != FilePixel(avi, frame, x, y)) ++wrong;
        }
    ReleaseDC(wnd, dc);
    return wrong;
}

TEST(Animate, EachTickDrawsTheNextFrameAsTheFileHoldsIt) {
    const std::string path = skin::BinPath("02.avi");
    const skin::Avi avi = skin::ReadAvi(path);
    ASSERT_EQ(avi.frames.size(), 72u);
    ASSERT_EQ(avi.format.biBitCount, 24);
    TForm form(Application, "TAnimateTestForm");
    form.SetBounds(1020, 740, 200, 120);  // clear of the pointer tests
    auto* clip = new TAnimate(&form, "Clip");
    clip->SetBounds(30, 20, kWidth, kHeight);
    clip->SetStartFrame(70);
    clip->SetStopFrame(72);
    form.Show();
    Pump(300);
    clip->SetFileName(path.c_str());
    clip->SetActive(true);
    ASSERT_TRUE(clip->Open());
    KillTimer(clip->Handle(), kFrameTick);  // the test ticks, so that no frame passes unseen
    UpdateWindow(clip->Handle());
    EXPECT_EQ(clip->Frame(), 70);
    EXPECT_EQ(WrongPixels(clip->Handle(), avi, 70), 0);

    // A paint of a corner only, then ticks: each draws its whole frame, 70 to 72 and over again.
    RECT corner = {0, 0, 20, 10};
    InvalidateRect(clip->Handle(), &corner, FALSE);
    UpdateWindow(clip->Handle());
    const int expected[] = {71, 72, 70, 71};
    for (int frame : expected) {
        SendMessageA(clip->Handle(), WM_TIMER, kFrameTick, 0);
        ASSERT_EQ(clip->Frame(), frame);
        EXPECT_EQ(WrongPixels(clip->Handle(), avi, frame), 0) << "frame " << frame;
    }
    // A later paint of part of the control redraws that part only, from the frame shown.
    RECT middle = {40, 10, 80, 30};
    InvalidateRect(clip->Handle(), &middle, FALSE);
    UpdateWindow(clip->Handle());
    EXPECT_EQ(WrongPixels(clip->Handle(), avi, 71, &middle), 0);

    Pump();
    const long objects = OwnGdiObjects();
    ASSERT_GT(objects, 0);
    for (int i = 0; i < 300; ++i) SendMessageA(clip->Handle(), WM_TIMER, kFrameTick, 0);
    for (const char* other : {"01.avi", "02.avi"}) clip->SetFileName(skin::BinPath(other).c_str());
    UpdateWindow(clip->Handle());
    for (int i = 0; i < 30; ++i) SendMessageA(clip->Handle(), WM_TIMER, kFrameTick, 0);
    Pump();
    EXPECT_EQ(OwnGdiObjects(), objects);
    EXPECT_EQ(WrongPixels(clip->Handle(), avi, clip->Frame()), 0);
}

}  // namespace
