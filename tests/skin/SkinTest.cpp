// The skin as the program carries it: each outline as the system builds it from the resource,
// and each picture at its size, distinct in its states and seamless on its window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SkinTable.h"

namespace {

std::vector<char> RegionData(HRGN rgn) {
    std::vector<char> data(GetRegionData(rgn, 0, nullptr));
    GetRegionData(rgn, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
    return data;
}

TEST(SkinOutline, SystemBuildsEachOutlineWithItsCountAndBoundingBox) {
    HMODULE module = GetModuleHandleA(nullptr);
    for (const skin::Window& w : skin::Windows()) {
        SCOPED_TRACE(w.region);
        DWORD size = 0;
        HRGN rgn = skin::LoadOutline(w.region, &size);
        ASSERT_NE(rgn, nullptr);
        EXPECT_EQ(size, 32u + 16u * w.count);

        std::vector<char> data = RegionData(rgn);
        ASSERT_GE(data.size(), sizeof(RGNDATAHEADER));
        const RGNDATA* got = reinterpret_cast<const RGNDATA*>(data.data());
        EXPECT_EQ(got->rdh.nCount, static_cast<DWORD>(w.count));
        EXPECT_TRUE(EqualRect(&got->rdh.rcBound, &w.bound));

        // Already in the system's own form: what it hands back is what the resource holds.
        const char* stored = static_cast<const char*>(
            LockResource(LoadResource(module, FindResourceA(module, w.region, QV_RGN_TYPE))));
        ASSERT_EQ(got->rdh.nRgnSize, 16u * w.count);
        EXPECT_EQ(std::memcmp(got->Buffer, stored + 32, 16 * w.count), 0);

        // The outline is cut from the window: the corners are away, the centre stays.
        EXPECT_FALSE(PtInRegion(rgn, 0, 0));
        EXPECT_FALSE(PtInRegion(rgn, w.width - 1, w.height - 1));
        EXPECT_TRUE(PtInRegion(rgn, w.width / 2, w.height / 2));
        DeleteObject(rgn);
    }
}

TEST(SkinOutline, NamesAreFoundWithoutRegardToCase) {
    HMODULE module = GetModuleHandleA(nullptr);
    EXPECT_EQ(FindResourceA(module, "background", "rgn"),
              FindResourceA(module, QV_RGN_MAIN, QV_RGN_TYPE));
    EXPECT_NE(FindResourceA(module, "HWMONITORBACKGRND", "RGN"), nullptr);
}

TEST(SkinPictures, EveryBitmapHasItsSize) {
    for (const skin::Window& w : skin::Windows()) {
        skin::Pixels p = skin::LoadPixels(w.bitmap);
        EXPECT_EQ(p.width, w.width) << w.region;
        EXPECT_EQ(p.height, w.height) << w.region;
    }
    for (const skin::Button& b : skin::Buttons())
        for (int id : b.pictures)
            if (id) {
                skin::Pixels p = skin::LoadPixels(id);
                EXPECT_EQ(p.width, b.width) << b.name << " picture " << id;
                EXPECT_EQ(p.height, b.height) << b.name << " picture " << id;
            }
}

TEST(SkinPictures, EachUnpacksToTheBitmapItWasPackedFrom) {
    // The painted .bmp beside each packed file is what the packer took in; a bitmap resource
    // would have held it without its 14-byte file header.
    struct Packed {
        int id;
        const char* bmp;
    };
    const Packed pictures[] = {
        {IDB_MAIN_BK, "main_bk"},
        {IDB_OVERCLOCK_BK, "overclock_bk"},
        {IDB_VOLT_BK, "voltage_bk"},
        {IDB_HWMONITOR_BK, "hwmonitor_bk"},
        {IDB_ABOUT_BK, "about_bk"},
        {IDB_EXIT_UP, "exit_up"},
        {IDB_RESET_DISABLE, "reset_disable"},
        {IDB_NO_OFF, "no_off"},
    };
    for (const Packed& p : pictures) {
        SCOPED_TRACE(p.bmp);
        std::ifstream file(std::string(QV_SKIN_DIR) + "\\" + p.bmp + ".bmp", std::ios::binary);
        std::vector<unsigned char> painted((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
        ASSERT_GT(painted.size(), 14u + sizeof(BITMAPINFOHEADER));
        std::vector<unsigned char> dib;
        const char* why = nullptr;
        ASSERT_TRUE(LoadPackedDib(GetModuleHandleA(nullptr), p.id, dib, &why)) << why;
        EXPECT_TRUE(dib == std::vector<unsigned char>(painted.begin() + 14, painted.end()));
    }
}

// Mean difference per colour channel, 0 to 255.
double Difference(const skin::Pixels& a, const skin::Pixels& b) {
    double sum = 0;
    for (size_t i = 0; i < a.data.size() && i < b.data.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(static_cast<int>((a.data[i] >> shift) & 0xFF) -
                            static_cast<int>((b.data[i] >> shift) & 0xFF));
    return a.data.empty() ? 0 : sum / (3.0 * a.data.size());
}

TEST(SkinPictures, StatesOfEachButtonAreClearlyDistinct) {
    for (const skin::Button& b : skin::Buttons()) {
        std::vector<skin::Pixels> states;
        for (int id : b.pictures)
            if (id) states.push_back(skin::LoadPixels(id));
        for (size_t i = 0; i < states.size(); ++i)
            for (size_t j = i + 1; j < states.size(); ++j)
                EXPECT_GT(Difference(states[i], states[j]), 6.0)
                    << b.name << " states " << i << ", " << j;
    }
}

TEST(SkinPictures, ButtonsSitSeamlesslyOnTheirWindow) {
    // A picture's corners are the skin beneath its place, so the button shows no tile edge.
    for (const skin::Button& b : skin::Buttons()) {
        skin::Pixels back = skin::LoadPixels(b.skin);
        ASSERT_FALSE(back.data.empty());
        for (int id : b.pictures) {
            if (!id) continue;
            skin::Pixels p = skin::LoadPixels(id);
            ASSERT_EQ(p.width, b.width);
            EXPECT_EQ(p.at(0, 0), back.at(b.x, b.y)) << b.name;
            EXPECT_EQ(p.at(b.width - 1, 0), back.at(b.x + b.width - 1, b.y)) << b.name;
            EXPECT_EQ(p.at(0, b.height - 1), back.at(b.x, b.y + b.height - 1)) << b.name;
        }
    }
}

}  // namespace
