// The overclock clips beside the program: what the file holds, what it shows, and that the
// system's animation control opens each one and plays frames 1 to 72 and no further.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "AviFile.h"

namespace {

const char* const kClips[] = {"01.avi", "02.avi", "03.avi"};

TEST(SkinClips, EachIsOneUncompressedVideoStreamOf72FramesOf108By32) {
    for (const char* clip : kClips) {
        SCOPED_TRACE(clip);
        skin::Avi avi = skin::ReadAvi(skin::BinPath(clip));
        ASSERT_TRUE(avi.riff);
        EXPECT_EQ(avi.streams, 1u);
        EXPECT_EQ(avi.videoStreams, 1);
        EXPECT_EQ(avi.otherStreams, 0);
        EXPECT_EQ(avi.totalFrames, 72u);
        EXPECT_EQ(avi.frames.size(), 72u);
        EXPECT_EQ(avi.width, 108u);
        EXPECT_EQ(avi.height, 32u);
        EXPECT_EQ(avi.format.biWidth, 108);
        EXPECT_EQ(avi.format.biHeight, 32);
        EXPECT_EQ(avi.format.biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(avi.format.biBitCount, 24);
    }
}

// Red less blue over every pixel of every frame: below zero is cool, above it hot.
double Warmth(const skin::Avi& avi) {
    const size_t row = (avi.width * 3 + 3) / 4 * 4;
    double sum = 0;
    for (const uint8_t* f : avi.frames)
        for (size_t y = 0; y < avi.height; ++y)
            for (size_t x = 0; x < avi.width; ++x)
                sum += f[y * row + x * 3 + 2] - f[y * row + x * 3];
    return sum / (avi.frames.size() * avi.width * avi.height);
}

TEST(SkinClips, HeatRisesFromCalmToHot) {
    double w1 = Warmth(skin::ReadAvi(skin::BinPath("01.avi")));
    double w2 = Warmth(skin::ReadAvi(skin::BinPath("02.avi")));
    double w3 = Warmth(skin::ReadAvi(skin::BinPath("03.avi")));
    EXPECT_LT(w1, 0);
    EXPECT_LT(w1, w2);
    EXPECT_LT(w2, w3);
    EXPECT_GT(w3, 0);
}

TEST(SkinClips, AnimationControlPlaysFramesOneTo72) {
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_ANIMATE_CLASS};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    HWND parent = CreateWindowExA(0, "STATIC", "clips", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    HWND anim = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 108, 32, parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(anim, nullptr);
    for (const char* clip : kClips) {
        SCOPED_TRACE(clip);
        std::string path = skin::BinPath(clip);
        ASSERT_TRUE(SendMessageA(anim, ACM_OPENA, 0, reinterpret_cast<LPARAM>(path.c_str())));
        // Frames 1 to 72 are the control's 0 to 71; one past the last is refused.
        EXPECT_TRUE(SendMessageA(anim, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 71)));
        EXPECT_TRUE(SendMessageA(anim, ACM_STOP, 0, 0));
        EXPECT_FALSE(SendMessageA(anim, ACM_PLAY, 1, MAKELPARAM(0, 72)));
    }
    EXPECT_FALSE(SendMessageA(anim, ACM_OPENA, 0,
                              reinterpret_cast<LPARAM>(skin::BinPath("missing.avi").c_str())));
    DestroyWindow(parent);
}

}  // namespace
