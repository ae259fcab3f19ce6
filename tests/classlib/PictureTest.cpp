// Packed pictures in a program's resources: the sound one becomes the bitmap it was, pixel for
// pixel; each damaged one is refused with its reason and gives no bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classlib/Graphics.h"

namespace {

const int kGood = 1, kMissing = 99;
const int kWidth = 7, kHeight = 5;

// The picture's rule, as make_packed_cases.py paints it.
COLORREF Expected(int x, int y) { return RGB((x * 37) & 255, (y * 53) & 255, (x * y + 11) & 255); }

TEST(PackedPicture, SoundPictureBecomesItsBitmap) {
    std::vector<unsigned char> dib;
    const char* why = nullptr;
    ASSERT_TRUE(LoadPackedDib(GetModuleHandleA(nullptr), kGood, dib, &why)) << why;
    BITMAPINFOHEADER h;
    ASSERT_GE(dib.size(), sizeof(h));
    std::memcpy(&h, dib.data(), sizeof(h));
    EXPECT_EQ(h.biWidth, kWidth);
    EXPECT_EQ(h.biHeight, kHeight);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(dib.size(), sizeof(h) + 24u * kHeight);  // rows of 21 bytes padded to 24

    HBITMAP bmp = LoadPackedBitmap(GetModuleHandleA(nullptr), kGood);
    ASSERT_NE(bmp, nullptr);
    BITMAP info = {};
    ASSERT_TRUE(GetObjectA(bmp, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, kWidth);
    EXPECT_EQ(info.bmHeight, kHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), Expected(x, y)) << x << ", " << y;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST(PackedPicture, DamagedOrMissingPicturesAreRefused) {
    struct Refusal {
        int id;
        const char* why;
    };
    const Refusal refusals[] = {
        {kMissing, "no such picture"}, {2, "checksum mismatch"},         {3, "input ends early"},
        {4, "size out of range"},      {5, "less output than expected"}, {6, "not a bitmap"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.id);
        std::vector<unsigned char> dib(3, 0);
        const char* why = nullptr;
        EXPECT_FALSE(LoadPackedDib(GetModuleHandleA(nullptr), r.id, dib, &why));
        EXPECT_STREQ(why, r.why);
        EXPECT_TRUE(dib.empty());
        EXPECT_EQ(LoadPackedBitmap(GetModuleHandleA(nullptr), r.id), nullptr);
    }
}

TEST(PackedPicture, BitmapIsMadeOnlyFromAWellFormedDib) {
    std::vector<unsigned char> dib;
    ASSERT_TRUE(LoadPackedDib(GetModuleHandleA(nullptr), kGood, dib));
    HBITMAP sound = CreateBitmapFromDib(dib);
    EXPECT_NE(sound, nullptr);
    DeleteObject(sound);

    struct Change {
        const char* name;
        size_t at;  // of a LONG or DWORD field of the header
        LONG value;
    };
    const Change changes[] = {
        {"header size past the data", 0, 4096},
        {"no width", 4, 0},
        {"a row more", 8, kHeight + 1},
        {"top-down, a row more", 8, -(kHeight + 1)},
        {"compressed", 16, BI_RLE8},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bad = dib;
        std::memcpy(bad.data() + c.at, &c.value, sizeof(c.value));
        EXPECT_EQ(CreateBitmapFromDib(bad), nullptr);
    }
    std::vector<unsigned char> cut(dib.begin(), dib.end() - 1);
    EXPECT_EQ(CreateBitmapFromDib(cut), nullptr);
    EXPECT_EQ(CreateBitmapFromDib({}), nullptr);
}

}  // namespace
