// The three test programs as a verification pass meets them: started by bare file name with
// CreateProcessA and only STARTF_USEPOSITION in the start-up information, found by the exact
// title of a top-level window of their own process, closed with WM_CLOSE; and the two settings
// that tests give them through the inherited environment.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>
#include "StartedProgram.h"
#include "tools/testprograms/TestPrograms.h"

namespace {

class TestPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        // Started by bare name from the folder they are installed in, as the utility does.
        ASSERT_TRUE(SetCurrentDirectoryA(QV_BIN_DIR)) << GetLastError();
        SetEnvironmentVariableA(kIgnoreCloseVariable, nullptr);
        SetEnvironmentVariableA(kNoWindowVariable, nullptr);
    }
    void TearDown() override {
        started.clear();  // ends what still runs before the settings go
        SetEnvironmentVariableA(kIgnoreCloseVariable, nullptr);
        SetEnvironmentVariableA(kNoWindowVariable, nullptr);
    }
    void StartAll() {
        started = ::StartAll();
        for (const auto& program : started)
            ASSERT_TRUE(program->Ok()) << program->Program().exe << " " << GetLastError();
    }
    std::vector<std::unique_ptr<Started>> started;
};

// A loaded machine may starve the program's timer for a while, and a window that is not yet on
// the screen reads back blank: the picture has moved once two drawn captures differ within 3 s.
bool PictureMoves(HWND window) {
    auto drawn = [](const std::vector<uint32_t>& pixels) {
        return std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p != 0; });
    };
    std::vector<uint32_t> first;
    for (int i = 0; i < 15; ++i) {
        std::vector<uint32_t> now = Capture(window);
        if (drawn(now)) {
            if (first.empty()) first = now;
            else if (now != first) return true;
        }
        Sleep(200);
    }
    return false;
}

TEST_F(TestPrograms, EachOpensItsWindowWhereAskedDrawsAMovingPictureAndEndsOnClose) {
    StartAll();
    std::vector<HWND> windows;
    for (size_t i = 0; i < started.size(); ++i) {
        const Started& program = *started[i];
        SCOPED_TRACE(program.Program().exe);
        HWND window = program.Window();
        ASSERT_NE(window, nullptr);
        windows.push_back(window);
        EXPECT_EQ(GetAncestor(window, GA_PARENT), GetDesktopWindow());
        EXPECT_TRUE(IsWindowVisible(window));
        RECT rect;
        ASSERT_TRUE(GetWindowRect(window, &rect));
        EXPECT_EQ(rect.left, kPositions[i].x);
        EXPECT_EQ(rect.top, kPositions[i].y);
        EXPECT_EQ(program.ShownWindows(), 1);
        EXPECT_TRUE(Answers(window));
    }
    for (size_t i = 0; i < started.size(); ++i) {
        SCOPED_TRACE(started[i]->Program().exe);
        EXPECT_TRUE(PictureMoves(windows[i])) << "the picture does not move";
    }
    for (HWND window : windows) ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    for (const auto& program : started) {
        SCOPED_TRACE(program->Program().exe);
        DWORD code = 1;
        ASSERT_TRUE(program->Ended(kEndWaitMs, &code));
        EXPECT_EQ(code, 0u);
    }
}

TEST_F(TestPrograms, ListedProgramsIgnoreTheCloseRequest) {
    SetEnvironmentVariableA(kIgnoreCloseVariable, "meshglow.EXE, Trellisa.exe");
    StartAll();
    for (const auto& program : started) {
        HWND window = program->Window();
        ASSERT_NE(window, nullptr) << program->Program().exe;
        ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    }
    ASSERT_TRUE(started[1]->Ended(kEndWaitMs));  // panedrift.exe, not listed
    for (size_t i : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(started[i]->Program().exe);
        EXPECT_FALSE(started[i]->Ended(1000));
        HWND window = started[i]->Window(0);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Answers(window));
    }
}

TEST_F(TestPrograms, ListedProgramsRunWithoutAWindowUntilEnded) {
    SetEnvironmentVariableA(kNoWindowVariable, "PANEDRIFT.exe");
    StartAll();
    HWND trellisa = started[0]->Window();
    HWND meshglow = started[2]->Window();
    ASSERT_NE(trellisa, nullptr);
    ASSERT_NE(meshglow, nullptr);
    ASSERT_TRUE(started[1]->WaitedForInput());  // running its message loop by now
    EXPECT_EQ(started[1]->Window(1000), nullptr);
    EXPECT_EQ(started[1]->ShownWindows(), 0);
    EXPECT_FALSE(started[1]->Ended(0));
    PostMessageA(trellisa, WM_CLOSE, 0, 0);
    PostMessageA(meshglow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(started[0]->Ended(kEndWaitMs));
    EXPECT_TRUE(started[2]->Ended(kEndWaitMs));
    EXPECT_FALSE(started[1]->Ended(0));
}

TEST(TestProgramSettings, NamesAreMatchedWholeInAnyCase) {
    struct Case {
        const char* list;
        bool listed;
    };
    const Case cases[] = {
        {"Meshglow.exe", true},
        {"meshglow.EXE", true},
        {"a.exe, MESHGLOW.exe ,b", true},
        {"Meshglow", false},
        {"Meshglow.exe2", false},
        {"", false},
        {nullptr, false},
        {"Trellisa.exe,panedrift.exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameListed(c.list, "Meshglow.exe"), c.listed) << (c.list ? c.list : "(null)");
}

}  // namespace
