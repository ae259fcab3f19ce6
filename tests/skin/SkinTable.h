// What the skin must hold: the windows with their outlines, and every picture with its place.
#pragma once

#include <windows.h>
#include <vector>

#include "classlib/Graphics.h"
#include "resources/ResourceIds.h"

namespace skin {

struct Window {
    const char* region;
    int bitmap;
    int width, height;  // the form's client area
    int count;          // rectangles of the outline
    RECT bound;         // the outline's bounding box
};

inline const std::vector<Window>& Windows() {
    static const std::vector<Window> windows = {
        {QV_RGN_MAIN, IDB_MAIN_BK, 308, 400, 256, {2, 1, 305, 400}},
        {QV_RGN_OVERCLOCK, IDB_OVERCLOCK_BK, 245, 350, 223, {2, 4, 243, 348}},
        {QV_RGN_VOLTAGE, IDB_VOLT_BK, 264, 200, 173, {3, 4, 262, 198}},
        {QV_RGN_HWMONITOR, IDB_HWMONITOR_BK, 279, 397, 266, {2, 1, 277, 395}},
        {QV_RGN_ABOUT, IDB_ABOUT_BK, 259, 200, 156, {1, 2, 257, 199}},
    };
    return windows;
}

// A button's pictures (the last one 0 for the two-picture switch positions) and its place.
struct Button {
    const char* name;
    int pictures[3];
    int skin;  // the window's skin bitmap it sits on
    int x, y, width, height;
};

inline const std::vector<Button>& Buttons() {
    static const std::vector<Button> buttons = {
        {"Exit", {IDB_EXIT_UP, IDB_EXIT_DOWN, IDB_EXIT_DISABLE}, IDB_MAIN_BK, 231, 77, 30, 30},
        {"About", {IDB_ABOUT_UP, IDB_ABOUT_DOWN, IDB_ABOUT_DISABLE}, IDB_MAIN_BK, 208, 44, 30, 30},
        {"OverClock",
         {IDB_OVERCLK_UP, IDB_OVERCLK_DOWN, IDB_OVERCLK_DISABLE},
         IDB_MAIN_BK,
         72,
         317,
         30,
         30},
        {"Voltage", {IDB_VOLT_UP, IDB_VOLT_DOWN, IDB_VOLT_DISABLE}, IDB_MAIN_BK, 110, 336, 30, 30},
        {"HwMonitor",
         {IDB_HWMONITOR_UP, IDB_HWMONITOR_DOWN, IDB_HWMONITOR_DISABLE},
         IDB_MAIN_BK,
         44,
         287,
         30,
         30},
        {"DecrMore",
         {IDB_DECRMORE_UP, IDB_DECRMORE_DOWN, IDB_DECRMORE_DISABLE},
         IDB_OVERCLOCK_BK,
         53,
         216,
         35,
         22},
        {"Decr", {IDB_DECR_UP, IDB_DECR_DOWN, IDB_DECR_DISABLE}, IDB_OVERCLOCK_BK, 89, 232, 35, 22},
        {"Incr",
         {IDB_INCR_UP, IDB_INCR_DOWN, IDB_INCR_DISABLE},
         IDB_OVERCLOCK_BK,
         129,
         232,
         35,
         22},
        {"IncrMore",
         {IDB_INCRMORE_UP, IDB_INCRMORE_DOWN, IDB_INCRMORE_DISABLE},
         IDB_OVERCLOCK_BK,
         164,
         216,
         35,
         22},
        {"Auto", {IDB_AUTO_UP, IDB_AUTO_DOWN, IDB_AUTO_DISABLE}, IDB_OVERCLOCK_BK, 75, 117, 35, 35},
        {"Verify",
         {IDB_VERIFY_UP, IDB_VERIFY_DOWN, IDB_VERIFY_DISABLE},
         IDB_OVERCLOCK_BK,
         75,
         166,
         35,
         35},
        {"Recovery",
         {IDB_RECOV_UP, IDB_RECOV_DOWN, IDB_RECOV_DISABLE},
         IDB_OVERCLOCK_BK,
         142,
         117,
         35,
         35},
        {"Reset",
         {IDB_RESET_UP, IDB_RESET_DOWN, IDB_RESET_DISABLE},
         IDB_OVERCLOCK_BK,
         142,
         166,
         35,
         35},
        {"btnYes", {IDB_YES_OFF, IDB_YES_ON, 0}, IDB_VOLT_BK, 97, 52, 20, 20},
        {"btnNo", {IDB_NO_ON, IDB_NO_OFF, 0}, IDB_VOLT_BK, 97, 71, 20, 20},
    };
    return buttons;
}

// A picture of this module, unpacked as the windows load it, as 32-bit pixels, top row first;
// empty when it is missing.
struct Pixels {
    int width = 0, height = 0;
    std::vector<DWORD> data;
    DWORD at(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

inline Pixels LoadPixels(int id) {
    Pixels p;
    HBITMAP bmp = LoadPackedBitmap(GetModuleHandleA(nullptr), id);
    if (!bmp) return p;
    BITMAP info = {};
    GetObjectA(bmp, sizeof(info), &info);
    p.width = info.bmWidth;
    p.height = info.bmHeight;
    p.data.resize(static_cast<size_t>(p.width) * p.height);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = -p.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bmp, 0, p.height, p.data.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(bmp);
    return p;
}

// The outline resource of this module as a region; null when it is missing or refused.
inline HRGN LoadOutline(const char* name, DWORD* size = nullptr) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name, QV_RGN_TYPE);
    if (!found) return nullptr;
    DWORD bytes = SizeofResource(module, found);
    if (size) *size = bytes;
    const void* data = LockResource(LoadResource(module, found));
    return ExtCreateRegion(nullptr, bytes, static_cast<const RGNDATA*>(data));
}

}  // namespace skin
