// The hint window, with the real pointer on the bench's display: a hint shows after the pointer
// has rested on its control, and the program stops polling the pointer while it is over none of
// its windows (an idle program would otherwise ask the system ten times a second which window
// lies under the pointer), and polls again once the pointer comes back.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Application.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"

namespace {

const char kHint[] = "A panel with a hint";

// Runs the program's messages for a while, as the message loop would; with a condition, only
// until it holds (a busy machine delays the pointer's messages and the hint's timers).
template <typename Until>
void Pump(DWORD Ms, Until done) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < Ms && !done()) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(10);
    }
}

// The text of the visible hint window, or empty when none shows.
std::string ShownHint() {
    HWND hint = FindWindowA("THintWindow", nullptr);
    char text[128] = {};
    if (hint && IsWindowVisible(hint)) GetWindowTextA(hint, text, sizeof(text));
    return text;
}

bool PollPending() {
    MSG m;
    return PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE) != 0;
}

// A panel of the form that shows kHint.
TPanel* HintedPanel(TForm& Form, int Left, int Top, int Width, int Height) {
    auto* panel = new TPanel(&Form, "HintedPanel");
    panel->SetBounds(Left, Top, Width, Height);
    panel->SetHint(kHint);
    panel->SetShowHint(true);
    return panel;
}

TEST(Hints, ShownOnRestAndNotPolledWhileThePointerIsAway) {
    TForm form(Application, "THintTestForm");
    form.SetBounds(100, 100, 200, 150);
    TPanel* panel = HintedPanel(form, 50, 40, 80, 60);
    form.Show();
    const TPoint centre = panel->ClientToScreen(TPoint(40, 30));

    struct Step {
        const char* what;
        bool onPanel;
        const char* hint;
    };
    const Step steps[] = {
        {"resting on the panel", true, kHint},
        {"away from every window", false, ""},
        {"back on the panel", true, kHint},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.onPanel) SetCursorPos(centre.x, centre.y);
        else SetCursorPos(centre.x + 600, centre.y + 600);
        Pump(1200, [] { return false; });  // the hint's delays pass
        Pump(5000, [&] { return ShownHint() == s.hint; });
        EXPECT_EQ(ShownHint(), s.hint);
        if (!s.onPanel) {
            // The pointer has been away for more than a poll: no poll is due any more.
            Sleep(300);
            EXPECT_FALSE(PollPending());
        }
    }
}

// The real pointer and buttons, as a person's hand moves them (the system's input, which the
// display's own window picks as it would for a hardware click).
void MovePointer(TPoint At) {
    SetCursorPos(At.x, At.y);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(move));
}

void ClickLeft() {
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
}

// A hint is shown below the pointer and so lies over the control that the pointer goes on to: a
// click there at once, before the hint goes, reaches that control.
TEST(Hints, AClickGoesThroughAHintToTheControlBelow) {
    TForm form(Application, "THintClickForm");
    form.SetBounds(100, 100, 300, 200);
    TPanel* hinted = HintedPanel(form, 20, 20, 30, 30);
    auto* below = new TPanel(&form, "PanelBelow");
    below->SetBounds(40, 55, 60, 40);
    int clicks = 0;
    below->OnClick = [&](TObject*) { ++clicks; };
    form.Show();

    MovePointer(hinted->ClientToScreen(TPoint(15, 15)));
    Pump(5000, [] { return ShownHint() == kHint; });
    ASSERT_EQ(ShownHint(), kHint);
    HWND hint = FindWindowA("THintWindow", nullptr);
    RECT covers;
    GetWindowRect(hint, &covers);
    const TPoint target = below->ClientToScreen(TPoint(10, 10));
    ASSERT_TRUE(PtInRect(&covers, POINT{target.x, target.y})) << "the hint does not cover it";

    MovePointer(target);
    ClickLeft();
    Pump(3000, [&] { return clicks > 0; });
    EXPECT_EQ(clicks, 1);
}

}  // namespace
