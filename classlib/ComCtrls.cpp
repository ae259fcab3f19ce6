/*
 * Plays an uncompressed AVI clip in a window of the control's own class. SetFileName and SetActive
 * decide when OpenClip runs. OpenClip reads the whole file: Walk finds the frame time, the video
 * format and each frame's offset, and LoadFrames draws every frame once into one tall picture in a
 * memory DC. A timer then steps Current through the chosen range in NextFrame, and PaintTo copies
 * that frame's strip to the window. CloseClip releases all of this, and the timer with it.
 */
#include "classlib/ComCtrls.h"

#include <string.h>

namespace {

const UINT_PTR kFrameTimer = 1;
const UINT kDefaultFrameMs = 55;

// memcpy reads the four bytes at any alignment, in the host's byte order.
uint32_t U32(const uint8_t* At) {
    uint32_t v;
    memcpy(&v, At, 4);
    return v;
}

// What the control takes from an AVI file: the frame time, the frames' format and where each
// frame's pixels lie.
struct ClipFile {
    std::vector<uint8_t> Bytes;
    uint32_t MicroSecPerFrame = 0;
    // Offsets into Bytes; 0 means none was found, since chunks start at 12 at the earliest.
    size_t Format = 0, FormatSize = 0;  // the video stream's BITMAPINFO, header and colours
    std::vector<size_t> Frames;
};

bool ReadWholeFile(const AnsiString& Name, std::vector<uint8_t>& Bytes) {
    HANDLE file = CreateFileA(Name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(file, nullptr), got = 0;
    // At least 12 bytes, so LoadFrames can check "RIFF" at 0 and "AVI " at 8 within the file.
    bool ok = size != INVALID_FILE_SIZE && size >= 12;
    if (ok) {
        Bytes.resize(size);
        ok = ReadFile(file, Bytes.data(), size, &got, nullptr) && got == size;
    }
    CloseHandle(file);
    return ok;
}

// Chunks and lists of the RIFF file between At and End.
void Walk(ClipFile& Clip, size_t At, size_t End) {
    const uint8_t* b = Clip.Bytes.data();
    while (At + 8 <= End) {
        const uint8_t* id = b + At;
        size_t size = U32(b + At + 4), body = At + 8;
        // A chunk that claims more than what is left ends the walk. Written as End - body, the
        // test cannot overflow as body + size could.
        if (size > End - body) return;
        // A LIST body opens with a four-byte list type, so its chunks start at body + 4.
        if (memcmp(id, "LIST", 4) == 0 && size >= 4) Walk(Clip, body + 4, body + size);
        else if (memcmp(id, "avih", 4) == 0 && size >= 4) Clip.MicroSecPerFrame = U32(b + body);
        else if (memcmp(id, "strf", 4) == 0 && !Clip.Format)
            Clip.Format = body, Clip.FormatSize = size;
        else if (memcmp(id + 2, "db", 2) == 0 || memcmp(id + 2, "dc", 2) == 0)
            Clip.Frames.push_back(body);
        // Chunk bodies are padded to an even length: a size of 5 puts the next chunk at body + 6.
        At = body + size + (size & 1);
    }
}

}  // namespace

TAnimate::TAnimate(TWinControl* Parent, const AnsiString& Name)
    : TWinControl(Parent, Parent, Name) {
    BoundsWidth = 100;
    BoundsHeight = 80;
    // A DC of its own: the frame ticks draw a dozen times a second, and a common DC is reset at
    // every release (under Wine that re-reads the X resources). Nothing selects into it, so it
    // carries no state from one drawing to the next.
    CreateHandle("TAnimate", 0, 0, true, nullptr, CS_OWNDC);
}

TAnimate::~TAnimate() { CloseClip(); }

void TAnimate::SetFileName(const AnsiString& Value) {
    // The comparison ignores case, so a differently cased name keeps a running clip playing.
    if (Value.AnsiCompareIC(Clip) == 0) return;
    CloseClip();
    Clip = Value;
    // While the control is inactive, the name is only stored; SetActive(true) opens the clip
    // later.
    if (Playing) OpenClip();
}

void TAnimate::SetActive(bool Value) {
    if (Value == Playing) return;
    Playing = Value;
    if (Playing) {
        OpenClip();
    } else if (Timer) {
        KillTimer(Wnd, Timer);  // the frame shown stays
        Timer = 0;
    }
}

void TAnimate::OpenClip() {
    if (Clip.IsEmpty()) return;
    // Counts attempts, including clips that fail to load.
    ++Opens;
    Opened = LoadFrames();
    if (!Opened) return;
    // StartFrame counts from 1 and Current from 0. An out-of-range start, such as StartFrame 0
    // giving -1, falls back to frame 0.
    Current = StartFrame - 1;
    if (Current < 0 || Current >= FrameCount) Current = 0;
    Timer = SetTimer(Wnd, kFrameTimer, FrameMs, nullptr);
    Invalidate();
}

void TAnimate::CloseClip() {
    // The window may already be gone when the destructor runs.
    if (Timer && Wnd) KillTimer(Wnd, Timer);
    Timer = 0;
    if (FramesDC) {
        // The original bitmap goes back into the DC before the DC and the picture are deleted.
        SelectObject(FramesDC, FramesOld);
        DeleteDC(FramesDC);
    }
    if (FramesPicture) DeleteObject(FramesPicture);
    FramesDC = nullptr;
    FramesPicture = nullptr;
    Opened = false;
    Invalidate();
}

// Uncompressed frames only, each drawn once into the picture of all frames.
bool TAnimate::LoadFrames() {
    ClipFile clip;
    if (!ReadWholeFile(Clip, clip.Bytes) || memcmp(clip.Bytes.data(), "RIFF", 4) != 0 ||
        memcmp(clip.Bytes.data() + 8, "AVI ", 4) != 0)
        return false;
    Walk(clip, 12, clip.Bytes.size());
    if (!clip.Format || clip.FormatSize < sizeof(BITMAPINFOHEADER) || clip.Frames.empty())
        return false;
    // The header gets its own vector, whose storage from operator new is aligned for the
    // BITMAPINFO cast.
    std::vector<uint8_t> format(clip.Bytes.begin() + clip.Format,
                                clip.Bytes.begin() + clip.Format + clip.FormatSize);
    auto* info = reinterpret_cast<BITMAPINFO*>(format.data());
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // Only BI_RGB frames of 8 bits or more are taken; a negative height (top-down rows) is
    // accepted.
    if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 || h.biBitCount < 8)
        return false;
    FrameWidth = h.biWidth;
    FrameHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Rows are padded to four bytes: a width of 101 at 24 bits gives (2424 + 31) / 32 * 4 = 304
    // bytes per row.
    const size_t frameBytes = size_t((FrameWidth * h.biBitCount + 31) / 32 * 4) * FrameHeight;
    FrameCount = 0;
    // Counts frames whose whole pixels lie inside the file, stopping at the first short one.
    for (size_t at : clip.Frames)
        if (clip.Bytes.size() - at >= frameBytes) ++FrameCount;
        else break;
    if (FrameCount == 0) return false;
    HDC screen = GetDC(nullptr);
    FramesDC = CreateCompatibleDC(screen);
    // Frame i lies at y = i * FrameHeight in the tall picture.
    FramesPicture = CreateCompatibleBitmap(screen, FrameWidth, FrameHeight * FrameCount);
    ReleaseDC(nullptr, screen);
    if (!FramesDC || !FramesPicture) return false;
    FramesOld = SelectObject(FramesDC, FramesPicture);
    for (int i = 0; i < FrameCount; ++i)
        SetDIBitsToDevice(FramesDC, 0, i * FrameHeight, FrameWidth, FrameHeight, 0, 0, 0,
                          FrameHeight, clip.Bytes.data() + clip.Frames[i], info, DIB_RGB_COLORS);
    // Rounds microseconds to milliseconds, so 66667 gives 67. Without a frame time in the file,
    // kDefaultFrameMs is used.
    FrameMs = clip.MicroSecPerFrame ? (clip.MicroSecPerFrame + 500) / 1000 : kDefaultFrameMs;
    // A frame time under half a millisecond rounds to 0 and is raised to 1.
    if (FrameMs == 0) FrameMs = 1;
    return true;
}

void TAnimate::NextFrame() {
    int first = StartFrame - 1, last = StopFrame - 1;
    // StopFrame is clamped to the last frame, and an invalid start falls back to the first.
    if (last >= FrameCount) last = FrameCount - 1;
    if (first < 0 || first > last) first = 0;
    // Wraps from last to first. With StartFrame 2 and StopFrame 4, Current goes 1, 2, 3, 1; a
    // Current outside the range jumps to first.
    Current = Current >= last || Current < first ? first : Current + 1;
    // Draws straight into the window rather than invalidating it, using the class's own DC.
    HDC dc = GetDC(Wnd);
    PaintTo(dc, 0, 0);
    ReleaseDC(Wnd, dc);
}

// The frame centred in the control; without a clip, nothing.
bool TAnimate::PaintTo(HDC DC, int X, int Y) {
    if (!Opened) return false;
    // A frame larger than the control gets a negative offset and is cut off equally on both sides.
    BitBlt(DC, X + (Width() - FrameWidth) / 2, Y + (Height() - FrameHeight) / 2, FrameWidth,
           FrameHeight, FramesDC, 0, Current * FrameHeight, SRCCOPY);
    return true;
}

LRESULT TAnimate::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    // PaintBuffered covers the whole client area, so erasing would only add a flash.
    case WM_ERASEBKGND: return 1;
    // Paints the parent's content beneath the control through PaintBelow, then the frame, off
    // screen.
    case WM_PAINT: PaintBuffered(true); return 0;
    case WM_TIMER:
        // Timers other than the frame timer go to the base handler.
        if (WParam != kFrameTimer) break;
        NextFrame();
        return 0;
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}
