// The main window in process: read-outs and clips, sliding panels, the monitor thread, dragging.
// The program has its own idle manager, so the fields a test sets are all there is.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PanelForms.h"
#include "classlib/Application.h"
#include "classlib/InitOrder.h"
#include "hardware/manager/MSupport.h"
#include "panel/HwMonitorThread.h"
#include "panel/HwMonitorUnit.h"
#include "panel/InfoUnit.h"
#include "panel/MainUnit.h"
#include "panel/OverclockUnit.h"
#include "panel/VoltUnit.h"
#include "tests/mgrops/ScratchFolder.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

const char* const kClips[] = {"01.avi", "02.avi", "03.avi"};

struct Step {
    int Left, Top;
    bool UpShown;
};

class MainFormTest : public ::testing::Test {
protected:
    // The working directory of the forms: the clips beside them, and a settings file of its own.
    static void SetUpTestSuite() {
        folder = new ScratchFolder;
        for (const char* clip : kClips)
            CopyFileA((std::string(QV_BIN_DIR) + "\\" + clip).c_str(), clip, FALSE);
        CreatePanelForms();
        Support.SetNoShowOverClkMsg(true);
    }

    static void TearDownTestSuite() {
        DeletePanelForms();
        for (const char* clip : kClips) DeleteFileA(clip);
        delete folder;
    }

    static ScratchFolder* folder;

    void SetUp() override {
        MainForm->SlideStepWait = [] {};
        Support.CpuClock = Support.DefaultCpuClock = 0;
        for (TForm* panel : Panels()) {
            if (panel == OverclockForm && OverclockForm->IsOpen) MainForm->OverClockClick(nullptr);
            if (panel == HwMonitorForm && HwMonitorForm->IsOpen) MainForm->HwMonitorClick(nullptr);
            if (panel == VoltForm && VoltForm->IsOpen) MainForm->VoltageClick(nullptr);
            if (panel == InfoForm && InfoForm->IsOpen) MainForm->AboutClick(nullptr);
        }
        PlaceAt(700, 300);
    }

    void TearDown() override {
        MainForm->SlideStepWait = [] {};
    }

    static std::vector<TForm*> Panels() {
        return {OverclockForm, VoltForm, HwMonitorForm, InfoForm};
    }

    // The main window at (Left, Top) and every panel at its home position behind it.
    static void PlaceAt(int Left, int Top) {
        MainForm->SetBounds(Left, Top, MainForm->Width(), MainForm->Height());
        for (TForm* p : Panels())
            p->SetBounds(Left + (MainForm->Width() - p->Width()) / 2,
                         Top + (MainForm->Height() - p->Height()) / 2, p->Width(), p->Height());
    }

    // Records each step of the slides to come: where Panel stands and whether Up shows.
    std::vector<Step>& Watch(TForm* Panel, TImage* Up) {
        steps.clear();
        MainForm->SlideStepWait = [this, Panel, Up] {
            steps.push_back({Panel->Left(), Panel->Top(), Up->Visible()});
        };
        return steps;
    }

    std::vector<Step> steps;
};
ScratchFolder* MainFormTest::folder = nullptr;

// The taskbar and the window menu show the program's icon: the main window's, its owner's and
// every panel's class carry it.
TEST_F(MainFormTest, EveryWindowOfTheProgramCarriesItsIcon) {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    ASSERT_NE(icon, nullptr);
    std::vector<HWND> windows = {MainForm->Handle(), FormOwnerWindow()};
    for (TForm* p : Panels()) windows.push_back(p->Handle());
    for (HWND w : windows) {
        char name[64] = {};
        GetClassNameA(w, name, sizeof(name));
        EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(w, GCLP_HICON)), icon) << name;
    }
}

TEST_F(MainFormTest, PercentageChoosesClipAndHint) {
    struct Case {
        double Clock, Default;
        const char* Percent;
        const char* Clip;
    } cases[] = {
        {110, 100, "110 %", "01.avi"}, {111, 100, "111 %", "02.avi"}, {120, 100, "120 %", "02.avi"},
        {121, 100, "121 %", "03.avi"}, {133.3, 0, "100 %", "01.avi"},
    };
    for (const Case& c : cases) {
        Support.CpuClock = c.Clock;
        Support.DefaultCpuClock = c.Default;
        MainForm->UpdateClockDisplay();
        EXPECT_EQ(MainForm->lblOverclkPercent->Caption(), c.Percent) << c.Clock;
        EXPECT_EQ(MainForm->Animate1->FileName(), c.Clip) << c.Clock;
        EXPECT_EQ(MainForm->Animate1->Hint(), AnsiString("Over clock percentage: ") + c.Percent);
        EXPECT_TRUE(MainForm->Animate1->ShowHint());
        EXPECT_TRUE(MainForm->Animate1->Active());
        EXPECT_TRUE(MainForm->Animate1->Open()) << c.Clip << " should play";
    }
}

TEST_F(MainFormTest, ReadOutsShowTheManagersValues) {
    Support.CpuSpeed = 2400.54;
    Support.CpuClock = 150;
    Support.DefaultCpuClock = 133.3;
    Support.AgpClock = 66.7;
    Support.PciClock = 33.3;
    Support.MemClock = 133.3;
    MainForm->UpdateClockDisplay();
    EXPECT_EQ(MainForm->lblCPUSpeed->Caption(), "2400.5");
    EXPECT_EQ(MainForm->lblCPUClock->Caption(), "150");
    EXPECT_EQ(MainForm->lbl3V66->Caption(), "66.7");
    EXPECT_EQ(MainForm->lblPCIClock->Caption(), "33.3");
    EXPECT_EQ(MainForm->lblMemClk->Caption(), "133.3");
    EXPECT_EQ(MainForm->lblOverclkPercent->Caption(), "113 %");
    EXPECT_EQ(MainForm->Animate1->FileName(), "02.avi");
}

TEST_F(MainFormTest, ClipStaysOpenWithinItsBand) {
    Support.DefaultCpuClock = 100;
    Support.CpuClock = 111;
    MainForm->UpdateClockDisplay();
    int opened = MainForm->Animate1->OpenCount();
    for (double clock : {115.0, 120.0, 112.0}) {
        Support.CpuClock = clock;
        MainForm->UpdateClockDisplay();
    }
    EXPECT_EQ(MainForm->Animate1->OpenCount(), opened);
    Support.CpuClock = 121;
    MainForm->UpdateClockDisplay();
    EXPECT_EQ(MainForm->Animate1->OpenCount(), opened + 1);
}

// Each message the idle main thread takes wakes it, and under Wine its server too: the clip's
// frames are most of them, and a clip at twelve frames a second cost more than a whole percent of
// one core with the wineserver's share. The window stands away from the pointer, whose rest on a
// window with a hint wakes the hint's poll as well.
TEST_F(MainFormTest, IdleMainWindowTakesAtMostEightMessagesASecond) {
    const DWORD kSpanMs = 3000;
    const int kPerSecond = 8;
    POINT pointer;
    ASSERT_TRUE(GetCursorPos(&pointer));
    PlaceAt(pointer.x < 640 ? 900 : 0, 300);
    Support.DefaultCpuClock = Support.CpuClock = 100;
    MainForm->UpdateClockDisplay();
    ASSERT_TRUE(MainForm->Animate1->Open());
    MSG msg;
    // The paints that the move left count for nothing.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    const int firstFrame = MainForm->Animate1->Frame();
    int taken = 0;
    for (DWORD start = GetTickCount(), now; (now = GetTickCount()) - start < kSpanMs;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++taken;
            DispatchMessageA(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kSpanMs - (now - start), QS_ALLINPUT);
        }
    }
    EXPECT_NE(MainForm->Animate1->Frame(), firstFrame) << "the clip did not play";
    EXPECT_LE(taken, kPerSecond * static_cast<int>(kSpanMs / 1000));
}

TEST_F(MainFormTest, MissingClipShowsNothing) {
    TAnimate* animate = MainForm->Animate1;
    animate->SetActive(true);
    EXPECT_NO_THROW(animate->SetFileName("missing.avi"));
    EXPECT_FALSE(animate->Open());
    animate->SetFileName("01.avi");
    EXPECT_TRUE(animate->Open());
}

TEST_F(MainFormTest, OverClockSlidesOutAndBackInFifteenPixelSteps) {
    auto& seen = Watch(OverclockForm, MainForm->imgOverClkUp);
    ASSERT_EQ(OverclockForm->Left(), 731);
    MainForm->OverClockClick(nullptr);
    ASSERT_EQ(seen.size(), 18u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].Left, 716 - 15 * static_cast<int>(i));
    EXPECT_EQ(seen.back().Left, 461);
    EXPECT_EQ(OverclockForm->Left(), 455);
    EXPECT_EQ(OverclockForm->Top(), 300 + (400 - OverclockForm->Height()) / 2);
    EXPECT_TRUE(OverclockForm->IsOpen);
    EXPECT_TRUE(OverclockForm->Enabled());
    EXPECT_TRUE(MainForm->imgOverClkDown->Visible());
    EXPECT_FALSE(MainForm->imgOverClkUp->Visible());

    seen.clear();
    MainForm->OverClockClick(nullptr);
    ASSERT_EQ(seen.size(), 18u);
    EXPECT_EQ(seen.front().Left, 470);
    EXPECT_EQ(seen.back().Left, 725);
    EXPECT_EQ(OverclockForm->Left(), 731);
    EXPECT_FALSE(OverclockForm->IsOpen);
    EXPECT_FALSE(OverclockForm->Enabled());
    EXPECT_TRUE(seen.front().UpShown) << "Over Clock shows Up before it slides back";
}

TEST_F(MainFormTest, UpwardPanelsOpenAboveTheMainWindow) {
    auto& seen = Watch(InfoForm, MainForm->imgAboutUp);
    MainForm->AboutClick(nullptr);
    EXPECT_EQ(InfoForm->Top(), 300 - InfoForm->Height());
    EXPECT_EQ(InfoForm->Left(), 700 + (308 - InfoForm->Width()) / 2);
    EXPECT_FALSE(seen.empty());
    // About shows its Up picture only once the panel is home.
    seen.clear();
    MainForm->AboutClick(nullptr);
    ASSERT_FALSE(seen.empty());
    for (const Step& s : seen) EXPECT_FALSE(s.UpShown);
    EXPECT_TRUE(MainForm->imgAboutUp->Visible());
    EXPECT_EQ(InfoForm->Top(), 300 + (400 - InfoForm->Height()) / 2);

    // Voltage shows it before the slide back.
    auto& volt = Watch(VoltForm, MainForm->imgVoltUp);
    MainForm->VoltageClick(nullptr);
    volt.clear();
    MainForm->VoltageClick(nullptr);
    ASSERT_FALSE(volt.empty());
    for (const Step& s : volt) EXPECT_TRUE(s.UpShown);
}

TEST_F(MainFormTest, PartnerClosesFirst) {
    MainForm->AboutClick(nullptr);
    std::vector<std::pair<TForm*, int>> order;
    MainForm->SlideStepWait = [&] {
        order.push_back({InfoForm, InfoForm->Top()});
        order.push_back({VoltForm, VoltForm->Top()});
    };
    MainForm->VoltageClick(nullptr);
    EXPECT_FALSE(InfoForm->IsOpen);
    EXPECT_TRUE(VoltForm->IsOpen);
    EXPECT_TRUE(MainForm->imgAboutUp->Visible());
    EXPECT_TRUE(MainForm->imgVoltDown->Visible());
    EXPECT_FALSE(InfoForm->Enabled());
    // The first steps move About home while Voltage still stands at home.
    int voltHome = 300 + (400 - VoltForm->Height()) / 2;
    ASSERT_GE(order.size(), 4u);
    EXPECT_GT(order[2].second, order[0].second);
    EXPECT_EQ(order[1].second, voltHome);
    EXPECT_LT(order.back().second, voltHome);
}

TEST_F(MainFormTest, HardwareMonitorPanelResumesAndPausesItsThread) {
    Support.HwMonitorThread = new HwMonitorThread(true);
    HwMonitorThread* thread = Support.HwMonitorThread;
    MainForm->HwMonitorClick(nullptr);
    EXPECT_FALSE(thread->Suspended());
    EXPECT_FALSE(thread->Paused());
    MainForm->HwMonitorClick(nullptr);
    EXPECT_TRUE(thread->Paused());
    MainForm->HwMonitorClick(nullptr);
    EXPECT_FALSE(thread->Paused());

    // Opening Over Clock closes Hardware Monitor first: the thread is paused before Over Clock
    // moves.
    bool pausedAtFirstStep = false;
    bool first = true;
    MainForm->SlideStepWait = [&] {
        if (first && OverclockForm->Left() != 731) {
            pausedAtFirstStep = thread->Paused();
            first = false;
        }
    };
    MainForm->OverClockClick(nullptr);
    EXPECT_TRUE(pausedAtFirstStep);
    EXPECT_FALSE(HwMonitorForm->IsOpen);

    thread->Terminate();
    thread->WaitFor();
    delete thread;
    Support.HwMonitorThread = nullptr;
}

TEST_F(MainFormTest, LeftDragMovesAllFiveWindowsRightDragNothing) {
    MainForm->AboutClick(nullptr);  // open panels move too
    auto where = [] {
        std::vector<std::pair<int, int>> at;
        for (TForm* f :
             std::vector<TForm*>{MainForm, OverclockForm, VoltForm, HwMonitorForm, InfoForm})
            at.push_back({f->Left(), f->Top()});
        return at;
    };
    HWND image = MainForm->MainBkImage->Handle();
    auto before = where();
    SendMessageA(image, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 60));
    SendMessageA(image, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(80, 90));
    SendMessageA(image, WM_RBUTTONUP, 0, MAKELPARAM(80, 90));
    EXPECT_EQ(where(), before);

    SendMessageA(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 60));
    SendMessageA(image, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(62, 55));
    SendMessageA(image, WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
    auto after = where();
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first + 12) << i;
        EXPECT_EQ(after[i].second, before[i].second - 5) << i;
    }
}

}  // namespace
