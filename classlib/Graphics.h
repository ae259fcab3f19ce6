#pragma once
// Pictures the program carries packed. A resource of type "PACKEDDIB" holds the size of a
// device-independent bitmap (its BITMAPINFOHEADER, colour table and pixels, as a BITMAP resource
// holds them), little-endian in four bytes, followed by that bitmap as a zlib stream. Packed, the
// skin's 24-bit pictures take a quarter of their size in the program.
#include <windows.h>

#include <vector>

extern const char* const PackedDibType;

// Unpacks the picture of that number in the module's resources into Dib; false, with the reason
// in Why when asked for, when it is missing, damaged or no bitmap.
bool LoadPackedDib(HMODULE Module, int Id, std::vector<unsigned char>& Dib,
                   const char** Why = nullptr);

// A bitmap compatible with the screen, as LoadImageA makes one from a BITMAP resource; null when
// Dib is no well-formed uncompressed bitmap.
HBITMAP CreateBitmapFromDib(const std::vector<unsigned char>& Dib);

// Both of the above; null when the picture cannot be had.
HBITMAP LoadPackedBitmap(HMODULE Module, int Id);
