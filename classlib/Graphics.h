#pragma once
// Pictures the program carries packed. A resource of type "PACKEDDIB" holds the size of a
// device-independent bitmap (its BITMAPINFOHEADER, colour table and pixels, as a BITMAP resource
// holds them), little-endian in four bytes, followed by that bitmap as a zlib stream. Packed, the
// skin's 24-bit pictures take a quarter of their size in the program.
#include <windows.h>

#include <vector>

extern const char* const PackedDibType;

// Unpacks what a "PACKEDDIB" resource holds, Packed[0, Size), into Dib; false, with the reason in
// Why when asked for, when it is cut, damaged, of another size than it says, or no bitmap.
bool UnpackDib(const unsigned char* Packed, size_t Size, std::vector<unsigned char>& Dib,
               const char** Why = nullptr);

// The same of the picture of that number in the module's resources; also false when it is missing.
bool LoadPackedDib(HMODULE Module, int Id, std::vector<unsigned char>& Dib,
                   const char** Why = nullptr);

// A bitmap compatible with the screen, as LoadImageA makes one from a BITMAP resource; null when
// Dib is no well-formed uncompressed bitmap.
HBITMAP CreateBitmapFromDib(const std::vector<unsigned char>& Dib);

// Both of the above; null when the picture cannot be had.
HBITMAP LoadPackedBitmap(HMODULE Module, int Id);

// A memory DC kept for the program's paints (main thread only, like the windows), so that a paint
// does not make and delete a DC of its own: under Wine each new DC costs server round trips and a
// read of the X resources, and a skinned read-out repaints every second. Take gives the DC with
// its state saved, holding a bitmap compatible with Like of at least Width x Height when asked
// for one; Give restores the state. While taken (a paint inside a paint) Take gives null, and the
// caller makes a DC of its own as before.
class TScratchDC {
public:
    HDC Take(HDC Like, int Width = 0, int Height = 0);
    void Give();

private:
    HDC Dc = nullptr;
    HBITMAP Canvas = nullptr;
    int CanvasWidth = 0, CanvasHeight = 0;
    int Saved = 0;
    bool Busy = false;
};
