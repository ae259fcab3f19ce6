// The real QvPanel.exe, driven and read with uictl.exe, in a Wine prefix of its own without the
// driver (blackbox_test.sh makes it): a single instance in the bottom-right corner, cut to its
// outline, the three hardware buttons disabled and the read-outs of no driver, a panel that
// slides out when its button is clicked, a screenshot of it, and the exit event of another
// process ending it with exit code 0. The tests run in order on one running utility.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prefixes Z: and turns every slash into a backslash, so "/tmp/app" becomes "Z:\tmp\app".
std::string WindowsPath(const char* UnixPath) {
    std::string path = std::string("Z:") + UnixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// An unset variable gives an empty string, which the callers assert against rather than using it
// as a path.
std::string EnvPath(const char* Name) {
    const char* value = std::getenv(Name);
    return value ? WindowsPath(value) : std::string();
}

// Exit is the program's exit code, or a marker set by RunProgram: 0xFFFFFFFF when the process
// could not start, kNoEnd when it was ended at the bound. Out holds stdout and stderr together, in
// the order they reached the pipe.
struct Outcome {
    DWORD Exit = 0;
    std::string Out;
};

// A note on the test's progress with the seconds since it started, so that a run that hangs
// shows where.
void Progress(const std::string& What) {
    // The static start is fixed at the first call, so the first note reads 0.0 s. The unsigned
    // subtraction keeps the difference right even if the tick count wraps between calls.
    static const DWORD start = GetTickCount();
    std::fprintf(stderr, "[%6.1f s] %s\n", (GetTickCount() - start) / 1000.0, What.c_str());
    std::fflush(stderr);
}

const DWORD kRunBoundMs = 90000;  // every program run here ends well within it on a loaded bench
// Kept apart from 0xFFFFFFFF, which RunProgram gives a run that could not start, so the two
// failures stay distinguishable.
const DWORD kNoEnd = 0xFFFFFFFE;  // the exit code of a run ended at the bound

// Runs a program to its end, at most kRunBoundMs, and collects its output; a run ended at the
// bound is told on stderr and comes back with exit code kNoEnd.
Outcome RunProgram(const std::string& CommandLine, const std::string& Directory = std::string()) {
    // The inheritable attributes let the child receive the pipe's write end as its stdout and
    // stderr.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    CreatePipe(&read, &write, &inherit, 0);
    // The read end is made non-inheritable, so the child holds no copy of it.
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    si.hStdError = write;
    PROCESS_INFORMATION pi = {};
    std::string line = CommandLine;
    Outcome run;
    // With bInheritHandles TRUE the child gets the write end. A failed start closes both pipe ends
    // and returns 0xFFFFFFFF with no output.
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                        Directory.empty() ? nullptr : Directory.c_str(), &si, &pi)) {
        CloseHandle(read);
        CloseHandle(write);
        run.Exit = 0xFFFFFFFF;
        return run;
    }
    // The parent's copy of the write end is closed, so the child's copy is the only writer left.
    CloseHandle(write);
    // The output as it comes, without a read that could wait past the bound.
    char buffer[4096];
    DWORD got = 0, waiting = 0;
    DWORD start = GetTickCount();
    bool ended = false;
    while (!ended) {
        // Each pass waits up to 50 ms for the end, then drains only bytes PeekNamedPipe reports as
        // waiting, so ReadFile never blocks past the bound. The pass that sees the end still
        // drains once more, which keeps output written just before exit.
        ended = WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0;
        while (PeekNamedPipe(read, nullptr, 0, nullptr, &waiting, nullptr) && waiting &&
               ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got)
            run.Out.append(buffer, got);
        // The bound is checked only while the process runs. With 90000 ms, the loop stops at the
        // first pass at or after 90 s.
        if (!ended && GetTickCount() - start >= kRunBoundMs) break;
    }
    if (ended) {
        GetExitCodeProcess(pi.hProcess, &run.Exit);
    } else {
        Progress("no end within " + std::to_string(kRunBoundMs / 1000) + " s, ended: " +
                 CommandLine + "; its output: " + run.Out);
        // The process is ended with kNoEnd as its code. The wait of up to 5 s lets it go before
        // its handles are closed.
        TerminateProcess(pi.hProcess, kNoEnd);
        WaitForSingleObject(pi.hProcess, 5000);
        run.Exit = kNoEnd;
    }
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(read);
    return run;
}

Outcome Uictl(const std::string& Args) {
    // QV_BIN_DIR is joined to the literal at compile time, so it must be a string literal. The
    // quotes keep a path with spaces as one argument.
    return RunProgram("\"" QV_BIN_DIR "\\uictl.exe\" " + Args);
}

// One line of uictl's listing.
struct Item {
    std::string Kind, Form, Name, Class;
    RECT Place = {};
    bool Visible = false, Enabled = false;
    std::string Text;
};

// Splits on tabs and rejects a line with fewer than ten fields. Fields 4 to 7 are left, top, width
// and height: 10, 20, 308, 400 becomes RECT {10, 20, 318, 420}. std::stoi throws on a field that
// is not a number. Text is the eleventh field if present, so a text holding a tab keeps only its
// first part.
bool ParseItem(const std::string& Line, Item& It) {
    std::vector<std::string> f;
    std::stringstream s(Line);
    for (std::string field; std::getline(s, field, '\t');) f.push_back(field);
    if (f.size() < 10) return false;
    It.Kind = f[0], It.Form = f[1], It.Name = f[2], It.Class = f[3];
    int l = std::stoi(f[4]), t = std::stoi(f[5]), w = std::stoi(f[6]), h = std::stoi(f[7]);
    It.Place = RECT{l, t, l + w, t + h};
    It.Visible = f[8] == "visible";
    It.Enabled = f[9] == "enabled";
    It.Text = f.size() > 10 ? f[10] : std::string();
    return true;
}

// Every form ("TMainForm") and named control ("TMainForm.About") of the process, one uictl run.
std::map<std::string, Item> Listing(DWORD Pid) {
    std::map<std::string, Item> items;
    Outcome r = Uictl("list " + std::to_string(Pid));
    std::stringstream s(r.Out);
    for (std::string line; std::getline(s, line);) {
        // Drops the carriage return of a CRLF line end. Otherwise it would stick to the last field
        // and spoil the "enabled" match or the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Item it;
        if (!ParseItem(line, it)) continue;
        // Forms are keyed by form name, named controls by "Form.Name", and unnamed controls are
        // skipped. emplace keeps the first item of a repeated key.
        if (it.Kind == "form") items.emplace(it.Form, it);
        else if (!it.Name.empty()) items.emplace(it.Form + "." + it.Name, it);
    }
    return items;
}

// Runs a full listing on every call. Returns false when the path is absent, which includes an
// ended process whose listing is empty.
bool Get(DWORD Pid, const std::string& Path, Item& It) {
    auto items = Listing(Pid);
    auto found = items.find(Path);
    if (found == items.end()) return false;
    It = found->second;
    return true;
}

// The outline as the program's resources hold it.
HRGN ResourceRegion(const std::string& Program, const char* Name) {
    // Loading as a data file runs none of the program's code. The RGN resource's bytes are read as
    // RGNDATA. The region is a GDI object of its own, so the module can be freed. Returns null if
    // the module, resource or data fails, and the caller deletes the region.
    HMODULE module = LoadLibraryExA(Program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return nullptr;
    HRGN region = nullptr;
    if (HRSRC found = FindResourceA(module, Name, "RGN")) {
        DWORD size = SizeofResource(module, found);
        const void* data = LockResource(LoadResource(module, found));
        region = ExtCreateRegion(nullptr, size, static_cast<const RGNDATA*>(data));
    }
    FreeLibrary(module);
    return region;
}

// A 24-bit bottom-up BMP as ImageMagick writes it (BMP3).
struct Screen {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Bits;
    int Stride = 0;
    bool Load(const std::string& Path) {
        std::ifstream in(Path, std::ios::binary);
        std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // 54 bytes is the size of the file header plus the BITMAPINFOHEADER that the offsets below
        // read.
        if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
        auto u32 = [&](size_t at) {
            return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24;
        };
        // Pixel offset at byte 10, width at 18, height at 22, bits per pixel at 28. A negative
        // height (a top-down image) turns negative in the cast and is refused.
        unsigned offset = u32(10);
        Width = static_cast<int>(u32(18));
        Height = static_cast<int>(u32(22));
        if (file[28] != 24 || Width <= 0 || Height <= 0) return false;
        // Rows are padded to 4 bytes: width 5 gives 15, rounded to 16; width 308 gives 924,
        // already aligned.
        Stride = (Width * 3 + 3) & ~3;
        if (file.size() < offset + static_cast<size_t>(Stride) * Height) return false;
        Bits.assign(file.begin() + offset, file.end());
        return true;
    }
    COLORREF At(int X, int Y) const {
        // Rows are stored bottom-up, so screen row Y is file row Height-1-Y. Each pixel's bytes
        // run blue, green, red, hence the reversed order in RGB. Nothing checks bounds, so callers
        // must stay inside the image.
        const unsigned char* p = &Bits[static_cast<size_t>(Height - 1 - Y) * Stride + X * 3];
        return RGB(p[2], p[1], p[0]);
    }
};

class QvPanelBlackBox : public ::testing::Test {
protected:
    // Starts the one instance that every test shares, with the application directory as its
    // working directory. uictl then waits for its TMainForm, with 60 as the wait argument.
    static void SetUpTestSuite() {
        AppDir = EnvPath("QV_APP_DIR");
        ASSERT_FALSE(AppDir.empty()) << "run by blackbox_test.sh";
        Program = AppDir + "\\QvPanel.exe";
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        std::string line = "\"" + Program + "\"";
        Progress("starting " + Program);
        ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   AppDir.c_str(), &si, &Utility));
        Progress("started, process " + std::to_string(Utility.dwProcessId) +
                 "; waiting for its main window");
        ASSERT_EQ(Uictl("wait " + std::to_string(Utility.dwProcessId) + " TMainForm 60").Exit, 0u);
        Progress("the main window shows");
    }
    // Terminates only a process still running. The last test normally ends it through the exit
    // event.
    static void TearDownTestSuite() {
        if (WaitForSingleObject(Utility.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(Utility.hProcess, 99);
        CloseHandle(Utility.hProcess);
        CloseHandle(Utility.hThread);
    }
    static DWORD Pid() { return Utility.dwProcessId; }

    static std::string AppDir, Program;
    static PROCESS_INFORMATION Utility;
};
std::string QvPanelBlackBox::AppDir, QvPanelBlackBox::Program;
PROCESS_INFORMATION QvPanelBlackBox::Utility;

// The expected read-outs and states when no driver is present.
TEST_F(QvPanelBlackBox, WithoutTheDriverHardwareButtonsAreDisabledAndReadOutsIdle) {
    struct {
        const char* Path;
        const char* Text;
    } readouts[] = {{"TMainForm.lblCPUSpeed", "0.0"}, {"TMainForm.lblCPUClock", "0"},
                    {"TMainForm.lbl3V66", "0"},       {"TMainForm.lblPCIClock", "0"},
                    {"TMainForm.lblMemClk", "0"},     {"TMainForm.lblOverclkPercent", "100 %"}};
    auto items = Listing(Pid());
    for (const auto& r : readouts) {
        ASSERT_TRUE(items.count(r.Path)) << r.Path;
        EXPECT_EQ(items[r.Path].Text, r.Text) << r.Path;
    }
    struct {
        const char* Button;
        const char* Disable;
        bool Enabled;
    } buttons[] = {{"OverClock", "imgOverClkDisable", false},
                   {"Voltage", "imgVoltDisable", false},
                   {"HwMonitor", "imgHwMonitorDisable", false},
                   {"About", "imgAboutDisable", true},
                   {"Exit", "imgExitDisable", true}};
    // Each hardware button's "Disable" image must show exactly when the button is disabled. About
    // and Exit stay enabled with their images hidden.
    for (const auto& b : buttons) {
        std::string button = std::string("TMainForm.") + b.Button,
                    disable = std::string("TMainForm.") + b.Disable;
        ASSERT_TRUE(items.count(button) && items.count(disable)) << b.Button;
        EXPECT_EQ(items[button].Enabled, b.Enabled) << b.Button;
        EXPECT_EQ(items[disable].Visible, !b.Enabled) << b.Disable;
    }
    // operator[] inserts a default Item, whose Visible is false, so a missing Animate1 also fails.
    EXPECT_TRUE(items["TMainForm.Animate1"].Visible);
}

TEST_F(QvPanelBlackBox, MainWindowSitsInTheBottomRightCorner) {
    RECT area;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    Item main;
    ASSERT_TRUE(Get(Pid(), "TMainForm", main));
    EXPECT_EQ(main.Text, "Tachyra");
    // The size must be 308 by 400. Left and top must equal the work area's width and height minus
    // that size.
    EXPECT_EQ(main.Place.right - main.Place.left, 308);
    EXPECT_EQ(main.Place.bottom - main.Place.top, 400);
    EXPECT_EQ(main.Place.left, area.right - area.left - 308);
    EXPECT_EQ(main.Place.top, area.bottom - area.top - 400);
}

TEST_F(QvPanelBlackBox, OutlineIsTheResourcesRegion) {
    Outcome r = Uictl("region " + std::to_string(Pid()) + " TMainForm");
    ASSERT_EQ(r.Exit, 0u) << r.Out;
    std::stringstream s(r.Out);
    std::string word;
    int kind, count;
    RECT box;
    // uictl prints "region", the region kind, the bounding box and a rectangle count, then that
    // many rectangles. Their union is rebuilt and compared with the BackGround resource.
    s >> word >> kind >> box.left >> box.top >> box.right >> box.bottom >> count;
    ASSERT_EQ(word, "region");
    EXPECT_EQ(kind, COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 305);
    EXPECT_EQ(box.bottom, 400);
    HRGN shown = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        RECT rc;
        ASSERT_TRUE(s >> rc.left >> rc.top >> rc.right >> rc.bottom);
        HRGN piece = CreateRectRgnIndirect(&rc);
        CombineRgn(shown, shown, piece, RGN_OR);
        DeleteObject(piece);
    }
    HRGN designed = ResourceRegion(Program, "BackGround");
    ASSERT_NE(designed, nullptr);
    EXPECT_TRUE(EqualRgn(shown, designed));
    DeleteObject(shown);
    DeleteObject(designed);
}

TEST_F(QvPanelBlackBox, SecondInstanceEndsWithExitCodeOne) {
    // A second start must end by itself with code 1, and the first instance must keep running and
    // stay visible.
    Outcome second = RunProgram("\"" + Program + "\"", AppDir);
    EXPECT_EQ(second.Exit, 1u);
    EXPECT_EQ(WaitForSingleObject(Utility.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the first still runs";
    Item main;
    EXPECT_TRUE(Get(Pid(), "TMainForm", main) && main.Visible);
}

TEST_F(QvPanelBlackBox, AboutButtonSlidesItsPanelOut) {
    auto items = Listing(Pid());
    ASSERT_TRUE(items.count("TMainForm") && items.count("TInfoForm"));
    Item main = items["TMainForm"], about = items["TInfoForm"];
    EXPECT_FALSE(about.Enabled);
    // The panel starts disabled and centred on the main window's height: (400 - 200) / 2 = 100
    // below its top.
    EXPECT_EQ(about.Place.top, main.Place.top + (400 - 200) / 2);
    ASSERT_EQ(Uictl("click " + std::to_string(Pid()) + " TMainForm.About").Exit, 0u);
    bool out = false;
    // Polls up to 20 times at 200 ms, about 4 s, for the panel to become enabled with its top 200
    // above the main window's top.
    for (int i = 0; i < 20 && !out; ++i) {
        Sleep(200);
        items = Listing(Pid());
        about = items["TInfoForm"];
        out = about.Enabled && about.Place.top == main.Place.top - 200;
    }
    EXPECT_TRUE(out) << "top " << about.Place.top;
    // Centred horizontally with integer division: (308 - 259) / 2 = 24.
    EXPECT_EQ(about.Place.left, main.Place.left + (308 - 259) / 2);
    EXPECT_TRUE(items["TMainForm.imgAboutDown"].Visible);
    EXPECT_FALSE(items["TMainForm.imgAboutUp"].Visible);
}

TEST_F(QvPanelBlackBox, ScreenshotShowsTheOutlineAndTheOpenPanel) {
    std::string shots = EnvPath("QV_SHOT_DIR");
    ASSERT_FALSE(shots.empty());
    Sleep(500);  // the slid-out panel has painted
    // The temporary stream is closed at the end of this statement, so "want" exists in full before
    // polling starts.
    std::ofstream(shots + "\\want").put('1');
    bool ready = false;
    // Waits up to 300 × 100 ms = 30 s for a "ready" file to appear in the shot directory.
    for (int i = 0; i < 300 && !ready; ++i) {
        Sleep(100);
        ready = GetFileAttributesA((shots + "\\ready").c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    ASSERT_TRUE(ready) << "no screenshot came";
    Screen screen;
    ASSERT_TRUE(screen.Load(shots + "\\screen.bmp"));
    auto items = Listing(Pid());
    Item main = items["TMainForm"], about = items["TInfoForm"];
    ASSERT_LE(main.Place.right, screen.Width);
    ASSERT_LE(main.Place.bottom, screen.Height);
    // The pixel at (5, 5) serves as the desktop colour the comparisons below use.
    COLORREF desktop = screen.At(5, 5);

    HRGN outline = ResourceRegion(Program, "BackGround");
    ASSERT_NE(outline, nullptr);
    int inside = 0, insideSkin = 0, outside = 0, outsideDesktop = 0;
    std::set<COLORREF> colours;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 308; ++x) {
            COLORREF c = screen.At(main.Place.left + x, main.Place.top + y);
            // Inside the outline, a pixel counts as skin when it differs from the desktop colour.
            // Outside it, only columns x < 14 are sampled.
            if (PtInRegion(outline, x, y)) {
                ++inside;
                insideSkin += c != desktop;
                colours.insert(c);
            } else if (x < 14) {  // no panel lies behind the main window there
                ++outside;
                outsideDesktop += c == desktop;
            }
        }
    DeleteObject(outline);
    ASSERT_GT(outside, 100) << "the outline cuts the left edge";
    // At least 98% of the outline must be skin. Every sampled outside pixel must be desktop, and
    // more than 200 distinct colours must appear.
    EXPECT_GE(insideSkin * 100, inside * 98) << "the skin fills the outline";
    EXPECT_EQ(outsideDesktop, outside) << "outside the outline the desktop shows";
    EXPECT_GT(colours.size(), 200u) << "a skin, not a flat fill";

    HRGN panel = ResourceRegion(Program, "AboutBackGrnd");
    ASSERT_NE(panel, nullptr);
    int panelInside = 0, panelSkin = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 259; ++x)
            if (PtInRegion(panel, x, y)) {
                ++panelInside;
                panelSkin += screen.At(about.Place.left + x, about.Place.top + y) != desktop;
            }
    DeleteObject(panel);
    // At least 95% of the AboutBackGrnd outline, placed at the panel's position, must differ from
    // the desktop colour.
    EXPECT_GE(panelSkin * 100, panelInside * 95) << "the About panel shows above the main window";
}

TEST_F(QvPanelBlackBox, ExitEventFromAnotherProcessEndsItWithExitCodeZero) {
    // Signals the named event from another process, then allows 20 s for the utility to end. It
    // must exit with 0 and have no main form left to list.
    ASSERT_EQ(Uictl("set-event TachyraExitSharedEvent").Exit, 0u);
    ASSERT_EQ(WaitForSingleObject(Utility.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeProcess(Utility.hProcess, &code);
    EXPECT_EQ(code, 0u);
    Item gone;
    EXPECT_FALSE(Get(Pid(), "TMainForm", gone));
}

}  // namespace
