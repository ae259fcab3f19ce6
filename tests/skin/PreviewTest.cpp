// A picture of the skin as the windows show it, made with the system's own drawing from the
// resources: the main window with the Over Clock and Voltage panels slid out, the Hardware
// Monitor and About panels beside it, sample read-outs in the forms' fonts, and every button
// picture. Kept as an artefact of the run: <build>/artifacts/skin-preview.png.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "AviFile.h"
#include "SkinTable.h"

namespace {

// The canvas is filled with this colour, and the outline check compares pixels against it, so both
// must use the same value.
const COLORREF kDesk = RGB(38, 40, 44);

// One sample read-out. Its box is relative to the top-left of the window whose skin bitmap equals
// skin. px is the character height in pixels, and align takes DrawText flags.
struct Text {
    int skin;
    int x, y, w, h;
    const char* text;
    const char* font;
    int px;
    COLORREF colour;
    UINT align;
};

const COLORREF kAqua = RGB(0, 255, 255), kSilver = RGB(192, 192, 192), kYellow = RGB(255, 255, 0),
               kLime = RGB(0, 255, 0), kWhite = RGB(255, 255, 255);

const Text kTexts[] = {
    {IDB_MAIN_BK, 101, 140, 61, 29, "2400.5", "Arial", 16, kAqua, DT_CENTER},
    {IDB_MAIN_BK, 109, 185, 57, 22, "112", "Arial", 15, kSilver, DT_CENTER},
    {IDB_MAIN_BK, 200, 140, 57, 22, "74.7", "Arial", 15, kSilver, DT_CENTER},
    {IDB_MAIN_BK, 200, 182, 57, 22, "37.3", "Arial", 15, kSilver, DT_CENTER},
    {IDB_MAIN_BK, 112, 228, 57, 22, "149.3", "Arial", 15, kSilver, DT_CENTER},
    {IDB_MAIN_BK, 212, 227, 53, 22, "112 %", "Arial", 15, kWhite, DT_CENTER},
    {IDB_MAIN_BK, 136, 157, 28, 13, "MHz", "Small Fonts", 8, kSilver, DT_LEFT},
    {IDB_MAIN_BK, 137, 200, 28, 13, "MHz", "Small Fonts", 8, kSilver, DT_LEFT},
    {IDB_MAIN_BK, 143, 244, 28, 13, "MHz", "Small Fonts", 8, kSilver, DT_LEFT},
    {IDB_MAIN_BK, 226, 155, 28, 13, "MHz", "Small Fonts", 8, kSilver, DT_LEFT},
    {IDB_MAIN_BK, 227, 196, 28, 13, "MHz", "Small Fonts", 8, kSilver, DT_LEFT},
    {IDB_OVERCLOCK_BK, 83, 210, 90, 24, "112", "Arial", 21, kYellow, DT_CENTER},
    {IDB_VOLT_BK, 88, 109, 49, 24, "1.75", "Arial", 16, kYellow, DT_CENTER},
    {IDB_VOLT_BK, 88, 145, 49, 24, "2.7", "Arial", 16, kYellow, DT_CENTER},
    {IDB_HWMONITOR_BK, 7, 123, 80, 14, "CPU Temp", "DotumChe", 11, kSilver, DT_RIGHT},
    {IDB_HWMONITOR_BK, 88, 121, 40, 16, "45", "Arial", 12, kYellow, DT_CENTER},
    {IDB_HWMONITOR_BK, 120, 126, 20, 12, "C", "DotumChe", 9, kSilver, DT_CENTER},
    {IDB_HWMONITOR_BK, 7, 145, 80, 14, "CPU Fan", "DotumChe", 11, kSilver, DT_RIGHT},
    {IDB_HWMONITOR_BK, 88, 143, 40, 16, "4560", "Arial", 12, kYellow, DT_CENTER},
    {IDB_HWMONITOR_BK, 115, 148, 30, 12, "RPM", "DotumChe", 9, kSilver, DT_CENTER},
    {IDB_HWMONITOR_BK, 101, 124, 80, 14, "VCore", "DotumChe", 11, kSilver, DT_RIGHT},
    {IDB_HWMONITOR_BK, 183, 121, 40, 16, "1.52", "Arial", 12, kYellow, DT_CENTER},
    {IDB_HWMONITOR_BK, 224, 126, 20, 12, "V", "DotumChe", 9, kSilver, DT_LEFT},
    {IDB_HWMONITOR_BK, 101, 146, 80, 14, "12V", "DotumChe", 11, kSilver, DT_RIGHT},
    {IDB_HWMONITOR_BK, 183, 144, 40, 16, "12.16", "Arial", 12, kYellow, DT_CENTER},
    {IDB_HWMONITOR_BK, 224, 147, 20, 12, "V", "DotumChe", 9, kSilver, DT_LEFT},
    {IDB_ABOUT_BK, 104, 41, 140, 16, "Version : 0.9.7.6", "MS Sans Serif", 13, kYellow, DT_LEFT},
    {IDB_ABOUT_BK, 24, 61, 93, 20, "BIOS Model : ", "MS Sans Serif", 12, kLime, DT_LEFT},
    {IDB_ABOUT_BK, 104, 57, 148, 20, "P4X400 1.02", "MS Sans Serif", 11, kAqua, DT_LEFT},
    {IDB_ABOUT_BK, 24, 74, 149, 20, "Memory Controller Hub : ", "MS Sans Serif", 12, kLime,
     DT_LEFT},
    {IDB_ABOUT_BK, 40, 88, 211, 20, "Intel 845E", "MS Sans Serif", 11, kAqua, DT_LEFT},
    {IDB_ABOUT_BK, 20, 118, 112, 20, "Hardware Monitor : ", "MS Sans Serif", 12, kLime, DT_RIGHT},
    {IDB_ABOUT_BK, 128, 117, 155, 20, "W83627HF", "MS Sans Serif", 11, kAqua, DT_LEFT},
    {IDB_ABOUT_BK, 20, 131, 112, 20, "Clock Generator : ", "MS Sans Serif", 12, kLime, DT_RIGHT},
    {IDB_ABOUT_BK, 128, 130, 155, 20, "ICS952001", "MS Sans Serif", 11, kAqua, DT_LEFT},
    {IDB_ABOUT_BK, 20, 144, 112, 20, "Over Voltage : ", "MS Sans Serif", 12, kLime, DT_RIGHT},
    {IDB_ABOUT_BK, 128, 142, 155, 20, "Intel ICH4 GPIO", "MS Sans Serif", 11, kAqua, DT_LEFT},
};

// Copies a packed bitmap resource at its own size. Nothing is drawn when it can't be loaded. The
// memory DC and the bitmap are freed on every call.
void Blit(HDC dc, int id, int x, int y) {
    HBITMAP bmp = LoadPackedBitmap(GetModuleHandleA(nullptr), id);
    if (!bmp) return;
    BITMAP info = {};
    GetObjectA(bmp, sizeof(info), &info);
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, bmp);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, src, 0, 0, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bmp);
}

// The negative height asks for a character height of px pixels rather than a cell height.
// DT_NOCLIP lets text pass its box, but the clip region still applies.
void Write(HDC dc, const Text& t, int x, int y) {
    HFONT font = CreateFontA(-t.px, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, t.font);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, t.colour);
    RECT r = {x + t.x, y + t.y, x + t.x + t.w, y + t.y + t.h};
    DrawTextA(dc, t.text, -1, &r, t.align | DT_SINGLELINE | DT_NOCLIP);
    SelectObject(dc, old);
    DeleteObject(font);
}

// Rereads 02.avi on each call and draws frame 36, the 37th of the 72, with the file's own header.
// It draws nothing when fewer than 72 frames were found.
void DrawClipFrame(HDC dc, int x, int y) {
    skin::Avi avi = skin::ReadAvi(skin::BinPath("02.avi"));
    if (avi.frames.size() < 72) return;
    BITMAPINFO bi = {};
    bi.bmiHeader = avi.format;
    StretchDIBits(dc, x, y, avi.width, avi.height, 0, 0, avi.width, avi.height, avi.frames[36], &bi,
                  DIB_RGB_COLORS, SRCCOPY);
}

// One window at (x, y) as it shows: cut to its outline, with its buttons' first pictures.
void DrawWindow(HDC dc, const skin::Window& w, int x, int y) {
    // If this assertion fails, only DrawWindow returns, and the test carries on with the next
    // window.
    HRGN rgn = skin::LoadOutline(w.region);
    ASSERT_NE(rgn, nullptr);
    // The outline is in window coordinates, so it is moved to (x, y) before it clips the canvas.
    OffsetRgn(rgn, x, y);
    SelectClipRgn(dc, rgn);
    Blit(dc, w.bitmap, x, y);
    for (const skin::Button& b : skin::Buttons())
        if (b.skin == w.bitmap) Blit(dc, b.pictures[0], x + b.x, y + b.y);
    for (const Text& t : kTexts)
        if (t.skin == w.bitmap) Write(dc, t, x, y);
    if (w.bitmap == IDB_MAIN_BK) DrawClipFrame(dc, x + 131, y + 255);
    // The clip is cleared so the next window isn't cut by this one's outline.
    SelectClipRgn(dc, nullptr);
    DeleteObject(rgn);
}

// GDI+ is started and shut down for each save. The inner block destroys the Bitmap before
// GdiplusShutdown runs.
bool SavePng(HBITMAP bmp, const std::string& path) {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    bool saved = false;
    {
        // Passed to Save as the encoder id.
        const CLSID png = {
            0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        // Each char becomes one wchar_t.
        std::wstring wide(path.begin(), path.end());
        Gdiplus::Bitmap image(bmp, nullptr);
        saved = image.Save(wide.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
    return saved;
}

TEST(SkinPreview, PictureOfTheOpenWindowsIsKept) {
    const auto& win = skin::Windows();  // main, over clock, voltage, hardware monitor, about
    // width is 882: a 10 margin, Over Clock's 245, the main 308, a 30 gap, the Hardware Monitor's
    // 279 and another 10. height is 746: 10, 200 for Voltage above the main window, its 400, 10,
    // and three 42-pixel rows of button pictures.
    const int width = 10 + 245 + 308 + 30 + 279 + 10, height = 10 + 200 + 400 + 10 + 3 * 42;
    // mx is 255, my is 210 and hx is 593.
    const int mx = 10 + 245, my = 10 + 200, hx = mx + 308 + 30;

    // The canvas is made compatible with the screen, so it takes the display's pixel format. The
    // screen DC is released as soon as it has served.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, canvas);
    HBRUSH desk = CreateSolidBrush(kDesk);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, desk);
    DeleteObject(desk);

    // The side panels are drawn before the main window, so where they overlap, the main window
    // covers them. Over Clock lands at (10, 235).
    DrawWindow(dc, win[1], mx - 245, my + 25);  // Over Clock, slid out to the left
    // Voltage spans (277, 10) to (541, 210), ending where the main window starts.
    DrawWindow(dc, win[2], mx + 22, my - 200);  // Voltage, slid up
    DrawWindow(dc, win[0], mx, my);
    DrawWindow(dc, win[3], hx, my + 1);
    DrawWindow(dc, win[4], hx + 10, my - 200);
    // The button rows start 10 pixels below the main window's bottom, at y = 620.
    int x = 10, y = my + 400 + 10;
    for (const skin::Button& b : skin::Buttons())
        for (int id : b.pictures) {
            if (!id) continue;
            // The row wraps when the next picture would pass the right margin at 872. The 42-pixel
            // step clears the tallest 35-pixel picture.
            if (x + b.width > width - 10) x = 10, y += 42;
            Blit(dc, id, x, y);
            x += b.width + 6;
        }

    // The outline cuts the window: its corner shows the desk, its middle the skin.
    EXPECT_EQ(GetPixel(dc, mx, my), kDesk);
    EXPECT_NE(GetPixel(dc, mx + 60, my + 60), kDesk);

    // The canvas is deselected before GDI+ takes it as an HBITMAP.
    SelectObject(dc, old);
    DeleteDC(dc);
    std::string dir = QV_ARTIFACTS_DIR;
    // The result is ignored, so a directory that already exists is fine.
    CreateDirectoryA(dir.c_str(), nullptr);
    std::string file = dir + "\\skin-preview.png";
    // Removing an old picture first means the attribute check below only passes for a file this
    // run saved.
    DeleteFileA(file.c_str());
    EXPECT_TRUE(SavePng(canvas, file));
    EXPECT_NE(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteObject(canvas);
}

}  // namespace
