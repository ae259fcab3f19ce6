#include "classlib/Graphics.h"

#include <cstring>

#include "classlib/Inflate.h"

const char* const PackedDibType = "PACKEDDIB";

namespace {

const size_t kSizeField = 4;
// A refused size costs nothing; a damaged one must not ask for gigabytes.
const size_t kLargestDib = 64u << 20;

size_t ColourCount(const BITMAPINFOHEADER& H) {
    if (H.biBitCount > 8) return H.biClrUsed;
    const size_t most = size_t(1) << H.biBitCount;
    return H.biClrUsed == 0 || H.biClrUsed > most ? most : H.biClrUsed;
}

// The bitmap's header, colour table and pixel rows all lie inside Dib, and GDI draws its format.
bool WellFormed(const std::vector<unsigned char>& Dib) {
    BITMAPINFOHEADER h;
    if (Dib.size() < sizeof(h)) return false;
    std::memcpy(&h, Dib.data(), sizeof(h));
    if (h.biSize < sizeof(h) || h.biSize > Dib.size()) return false;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight < -0x7FFFFFFF || h.biPlanes != 1)
        return false;
    if (h.biCompression != BI_RGB) return false;
    const WORD bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    typedef unsigned long long Big;  // no product of these overflows it
    Big stride = (static_cast<Big>(h.biWidth) * bits + 31) / 32 * 4;
    Big rows = h.biHeight < 0 ? static_cast<Big>(-static_cast<long long>(h.biHeight)) : h.biHeight;
    Big needed = h.biSize + static_cast<Big>(ColourCount(h)) * sizeof(RGBQUAD) + stride * rows;
    return needed <= Dib.size();
}

bool Refuse(const char** Why, const char* Reason) {
    if (Why) *Why = Reason;
    return false;
}

}  // namespace

bool LoadPackedDib(HMODULE Module, int Id, std::vector<unsigned char>& Dib, const char** Why) {
    Dib.clear();
    HRSRC found = FindResourceA(Module, MAKEINTRESOURCEA(Id), PackedDibType);
    HGLOBAL loaded = found ? LoadResource(Module, found) : nullptr;
    const unsigned char* data =
        loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    if (!data) return Refuse(Why, "no such picture");
    const DWORD size = SizeofResource(Module, found);
    if (size < kSizeField) return Refuse(Why, InflateResultText(TInflateResult::Truncated));
    const size_t unpacked = data[0] | data[1] << 8 | data[2] << 16 | size_t(data[3]) << 24;
    if (unpacked > kLargestDib) return Refuse(Why, "size out of range");
    std::vector<unsigned char> out(unpacked);
    TInflateResult r = Inflate(data + kSizeField, size - kSizeField, out.data(), out.size());
    if (r != TInflateResult::Ok) return Refuse(Why, InflateResultText(r));
    if (!WellFormed(out)) return Refuse(Why, "not a bitmap");
    Dib.swap(out);
    return true;
}

HBITMAP CreateBitmapFromDib(const std::vector<unsigned char>& Dib) {
    if (!WellFormed(Dib)) return nullptr;
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(Dib.data());
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const unsigned char* bits = Dib.data() + h.biSize + ColourCount(h) * sizeof(RGBQUAD);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &h, CBM_INIT, bits, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP LoadPackedBitmap(HMODULE Module, int Id) {
    std::vector<unsigned char> dib;
    const char* why = nullptr;
    if (!LoadPackedDib(Module, Id, dib, &why)) {
        char line[96];
        wsprintfA(line, "picture %d: %s\n", Id, why);
        OutputDebugStringA(line);
        return nullptr;
    }
    return CreateBitmapFromDib(dib);
}

// The DC and its bitmap live as long as the program; a larger control than any before swaps the
// bitmap for a larger one, so their number stays the same.
HDC TScratchDC::Take(HDC Like, int Width, int Height) {
    if (Busy) return nullptr;
    if (!Dc) Dc = CreateCompatibleDC(Like);
    if (!Dc) return nullptr;
    if (Width > CanvasWidth || Height > CanvasHeight) {
        int width = Width > CanvasWidth ? Width : CanvasWidth;
        int height = Height > CanvasHeight ? Height : CanvasHeight;
        HBITMAP larger = CreateCompatibleBitmap(Like, width, height);
        if (!larger) return nullptr;
        SelectObject(Dc, larger);
        if (Canvas) DeleteObject(Canvas);
        Canvas = larger;
        CanvasWidth = width;
        CanvasHeight = height;
    }
    Saved = SaveDC(Dc);
    if (!Saved) return nullptr;
    Busy = true;
    return Dc;
}

void TScratchDC::Give() {
    RestoreDC(Dc, Saved);
    Busy = false;
}
