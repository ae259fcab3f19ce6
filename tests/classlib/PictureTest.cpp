// Packed pictures in a program's resources: the sound one becomes the bitmap it was, pixel for
// pixel; each damaged or cut one is refused with its reason and gives no bitmap.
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
        {kMissing, "no such picture"},    {2, "incorrect data check"},
        {3, "invalid block type"},        {4, "input ends early"},
        {5, "size out of range"},         {6, "less output than expected"},
        {7, "more output than expected"}, {8, "not a bitmap"},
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

// The bytes of the sound picture's resource.
std::vector<unsigned char> GoodResource() {
    HMODULE self = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(kGood), PackedDibType);
    HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    const unsigned char* data =
        loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    if (!data) return {};
    return std::vector<unsigned char>(data, data + SizeofResource(self, found));
}

TEST(PackedPicture, EveryCutIsRefusedAsOne) {
    // From nothing to all but its last byte: the slightest cut takes a byte of the checksum only,
    // after the last pixel.
    const std::vector<unsigned char> packed = GoodResource();
    ASSERT_GT(packed.size(), 8u);
    for (size_t cut = 0; cut < packed.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::vector<unsigned char> part(packed.begin(), packed.begin() + cut), dib;
        const char* why = nullptr;
        ASSERT_FALSE(UnpackDib(part.data(), part.size(), dib, &why));
        EXPECT_STREQ(why, "input ends early");
    }
}

TEST(PackedPicture, AFlippedBitNeverGivesAnotherPicture) {
    // Most flips are refused; one in a block's unused bits may pass, with the picture unchanged.
    const std::vector<unsigned char> packed = GoodResource();
    std::vector<unsigned char> sound;
    ASSERT_TRUE(UnpackDib(packed.data(), packed.size(), sound));
    int refused = 0, flips = 0;
    for (size_t bit = 4 * 8; bit < packed.size() * 8; ++bit, ++flips) {
        std::vector<unsigned char> damaged = packed, dib;
        damaged[bit / 8] ^= static_cast<unsigned char>(1 << bit % 8);
        const char* why = nullptr;
        if (!UnpackDib(damaged.data(), damaged.size(), dib, &why)) {
            ++refused;
            EXPECT_NE(why, nullptr);
        } else {
            EXPECT_TRUE(dib == sound) << "bit " << bit;
        }
    }
    EXPECT_GT(refused, flips * 3 / 4);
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
