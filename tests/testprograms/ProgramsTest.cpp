// The three test programs as a verification pass meets them: started by bare file name with
// CreateProcessA and only STARTF_USEPOSITION in the start-up information, found by the exact
// title of a top-level window of their own process, closed with WM_CLOSE; and the two settings
// that tests give them through the inherited environment.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "tools/testprograms/TestPrograms.h"

namespace {

const DWORD kWindowWaitMs = 10000;
const DWORD kEndWaitMs = 5000;

struct WindowSearch {
    DWORD process;
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char title[256] = {};
    if (process == search.process && GetWindowTextA(window, title, sizeof(title)) &&
        strcmp(title, search.title) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM context) {
    std::pair<DWORD, int>& count = *reinterpret_cast<std::pair<DWORD, int>*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == count.first && IsWindowVisible(window)) ++count.second;
    return TRUE;
}

// One started program; a process still running when the test ends is terminated.
class Started {
public:
    Started(const TestProgram& program, POINT at) : program_(program), info_() {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USEPOSITION;
        startup.dwX = DWORD(at.x);
        startup.dwY = DWORD(at.y);
        std::string command = program.exe;
        started_ = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &startup, &info_) != 0;
        if (started_) CloseHandle(info_.hThread);
    }
    ~Started() {
        if (!started_) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 1);
            WaitForSingleObject(info_.hProcess, kEndWaitMs);
        }
        CloseHandle(info_.hProcess);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Ok() const { return started_; }
    const TestProgram& Program() const { return program_; }

    // Its top-level window with exactly its title, waited for up to `ms`.
    HWND Window(DWORD ms = kWindowWaitMs) const {
        for (DWORD waited = 0;; waited += 50) {
            WindowSearch search = {info_.dwProcessId, program_.title, nullptr};
            EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found || waited >= ms) return search.found;
            Sleep(50);
        }
    }
    // Those it shows (Wine gives a GUI thread hidden top-level helper windows of its own).
    int ShownWindows() const {
        std::pair<DWORD, int> count(info_.dwProcessId, 0);
        EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
        return count.second;
    }
    // Whether it ended within `ms`, and how.
    bool Ended(DWORD ms, DWORD* code = nullptr) const {
        if (WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return false;
        if (code) GetExitCodeProcess(info_.hProcess, code);
        return true;
    }
    bool WaitedForInput() const { return WaitForInputIdle(info_.hProcess, kWindowWaitMs) == 0; }

private:
    const TestProgram& program_;
    PROCESS_INFORMATION info_;
    bool started_;
};

// The window's client area as pixels, as the screen shows it.
std::vector<uint32_t> Capture(HWND window) {
    RECT area;
    GetClientRect(window, &area);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(size_t(area.right) * size_t(area.bottom));
    GetDIBits(memory, bitmap, 0, UINT(area.bottom), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return pixels;
}

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
}

// Side by side, the first where the pass puts them all: the screen's top-left corner.
const POINT kPositions[] = {{0, 0}, {340, 30}, {680, 60}};

class TestPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        // Started by bare name from the folder they are installed in, as the utility does.
        ASSERT_TRUE(SetCurrentDirectoryA(QV_BIN_DIR)) << GetLastError();
        SetEnvironmentVariableA(kIgnoreCloseVariable, nullptr);
        SetEnvironmentVariableA(kNoWindowVariable, nullptr);
    }
    void TearDown() override {
        started.clear();   // ends what still runs before the settings go
        SetEnvironmentVariableA(kIgnoreCloseVariable, nullptr);
        SetEnvironmentVariableA(kNoWindowVariable, nullptr);
    }
    void StartAll() {
        int i = 0;
        for (const TestProgram* p = TestProgramsBegin(); p != TestProgramsEnd(); ++p, ++i) {
            started.emplace_back(new Started(*p, kPositions[i]));
            ASSERT_TRUE(started.back()->Ok()) << p->exe << " " << GetLastError();
        }
    }
    std::vector<std::unique_ptr<Started>> started;
};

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
        std::vector<uint32_t> before = Capture(windows[i]);
        Sleep(300);
        EXPECT_NE(Capture(windows[i]), before) << "the picture does not move";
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
    ASSERT_TRUE(started[1]->Ended(kEndWaitMs));   // panedrift.exe, not listed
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
    ASSERT_TRUE(started[1]->WaitedForInput());   // running its message loop by now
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
        {"Meshglow.exe", true},        {"meshglow.EXE", true},       {"a.exe, MESHGLOW.exe ,b", true},
        {"Meshglow", false},           {"Meshglow.exe2", false},     {"", false},
        {nullptr, false},              {"Trellisa.exe,panedrift.exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameListed(c.list, "Meshglow.exe"), c.listed) << (c.list ? c.list : "(null)");
}

}  // namespace
