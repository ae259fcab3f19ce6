#include "classlib/Graphics.h"

#include <cstring>

#define ZLIB_CONST  // the packed bytes are the module's, read-only
#include <zlib.h>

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

// Unpacks the zlib stream In[0, InSize) into Out, which must come to Size bytes; null, or the
// reason it is refused. The room has a byte more than that, so that a stream that goes on past
// Size shows as one (more output than expected), not as a cut.
const char* Unpack(const unsigned char* In, size_t InSize, size_t Size,
                   std::vector<unsigned char>& Out) {
    Out.assign(Size + 1, 0);
    z_stream z = {};
    if (const int r = inflateInit(&z)) return zError(r);
    z.next_in = In;
    z.avail_in = static_cast<uInt>(InSize);
    z.next_out = Out.data();
    z.avail_out = static_cast<uInt>(Out.size());
    const int r = inflate(&z, Z_FINISH);
    const char* why = nullptr;
    if (z.total_out > Size) why = "more output than expected";
    else if (r == Z_STREAM_END) why = z.total_out < Size ? "less output than expected" : nullptr;
    else if (r == Z_BUF_ERROR) why = "input ends early";  // all of it read, the room not full
    else why = z.msg ? z.msg : zError(r);                 // damaged: zlib's own words
    inflateEnd(&z);
    Out.resize(Size);
    return why;
}

}  // namespace

bool UnpackDib(const unsigned char* Packed, size_t Size, std::vector<unsigned char>& Dib,
               const char** Why) {
    Dib.clear();
    if (Size < kSizeField) return Refuse(Why, "input ends early");
    const size_t unpacked = Packed[0] | Packed[1] << 8 | Packed[2] << 16 | size_t(Packed[3]) << 24;
    if (unpacked > kLargestDib) return Refuse(Why, "size out of range");
    std::vector<unsigned char> out;
    const char* why = Unpack(Packed + kSizeField, Size - kSizeField, unpacked, out);
    if (why) return Refuse(Why, why);
    if (!WellFormed(out)) return Refuse(Why, "not a bitmap");
    Dib.swap(out);
    return true;
}

bool LoadPackedDib(HMODULE Module, int Id, std::vector<unsigned char>& Dib, const char** Why) {
    Dib.clear();
    HRSRC found = FindResourceA(Module, MAKEINTRESOURCEA(Id), PackedDibType);
    HGLOBAL loaded = found ? LoadResource(Module, found) : nullptr;
    const unsigned char* data =
        loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    if (!data) return Refuse(Why, "no such picture");
    return UnpackDib(data, SizeofResource(Module, found), Dib, Why);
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
