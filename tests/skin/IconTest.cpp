// The application icon, as both programs carry it: four images, small and large.
#include <gtest/gtest.h>
#include <windows.h>

#include "resources/ResourceIds.h"

namespace {

#pragma pack(push, 2)
struct IconGroupHeader {  // the icon directory at the head of an RT_GROUP_ICON resource
    WORD reserved, type, count;
};
#pragma pack(pop)

TEST(SkinIcon, MainIconHasFourImages) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(module, QV_ICON_MAIN, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
    ASSERT_NE(group, nullptr);
    const IconGroupHeader* header =
        static_cast<const IconGroupHeader*>(LockResource(LoadResource(module, group)));
    EXPECT_EQ(header->type, 1);
    EXPECT_EQ(header->count, 4);
}

TEST(SkinIcon, SmallAndLargeImagesLoadAtTheirSizes) {
    for (int size : {16, 32}) {
        HICON icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), QV_ICON_MAIN, IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour = {};
        GetObjectA(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

}  // namespace
