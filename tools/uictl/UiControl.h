#pragma once
// Reads and drives the windows of another process: its forms and the controls on them, found by
// the names the class library gives them (window property "QvName"), message boxes by their
// buttons' texts. Used by uictl.exe and by the tests that drive the real programs.
#include <windows.h>

#include <string>
#include <vector>

namespace uictl {

struct Window {
    HWND Handle = nullptr;
    bool IsForm = false;  // a top-level window
    std::string Form;   // window class of the top-level window it lies on (TMainForm, #32770, ...)
    std::string Name;   // the control's or form's name; empty for windows without one
    std::string Class;  // its own window class
    std::string Text;
    std::string Hint;
    RECT Place = {};  // forms: on the screen; controls: in their parent's client area
    RECT Screen = {};
    bool Visible = false;  // visible itself and all its parents
    bool Enabled = false;
};

// A process id written in decimal, or the file name of a running program (QvPanel.exe); 0 when
// there is no such process.
DWORD FindProcess(const std::string& Target);

// Every top-level window of the process (hidden ones included), each followed by the windows on it.
std::vector<Window> List(DWORD Pid);

// "Form.Control", "Control" (the first control of that name on any form) or "Form"; a form is
// matched by its window class (TMainForm) or its name (MainForm), all without regard to case.
bool Find(DWORD Pid, const std::string& Path, Window& Found);

// One line of the listing: kind, form, name, class, place, state, text and hint, tab-separated.
std::string Line(const Window& W);

// Real mouse input at the window's centre, as a person clicks: what lies on top, a region, a
// disabled window all take effect. Right presses the right button.
bool Click(const Window& W, bool Right = false);
// Moves the pointer to the window's centre, as a person rests it there.
bool Point(const Window& W);
// Rests the pointer on From until a visible top-level window of the process of that class (a
// hint) covers W's centre, then moves there and presses in one input, and releases: a click at
// a moment when that window lies over W. Elsewhere: the pointer did not land on the centre.
enum class Through { Clicked, NotCovered, Elsewhere };
Through ClickThrough(DWORD Pid, const Window& From, const Window& W, const std::string& Class,
                     DWORD TimeoutMs);
// Posts a left button press and release to the window itself, whatever lies on top of it.
bool PostClick(const Window& W);
// Presses at the centre, moves by (Dx, Dy) in steps and releases.
bool Drag(const Window& W, int Dx, int Dy, bool Right = false);

// Presses the button of that text (without regard to '&' and case) on a visible window of the
// process, a message box for example.
bool PressButton(DWORD Pid, const std::string& Text);

// Whether a visible top-level window of the process has that class or title, at one look.
bool Shown(DWORD Pid, const std::string& ClassOrTitle);
// Waits until Shown holds.
bool WaitWindow(DWORD Pid, const std::string& ClassOrTitle, DWORD TimeoutMs);

// A window of uictl's own under the pointer, with that system cursor (IDC_WAIT, ...), for Ms
// milliseconds: what the display shows for it is the reference for a program's cursor. Says
// "shown" on stdout once the window is up under the pointer.
bool ShowSystemCursor(LPCSTR Id, DWORD Ms);

// Ends the session for the process as the system does at logoff: asks each of its top-level
// windows (WM_QUERYENDSESSION) and, when all agree, tells each that the session ends
// (WM_ENDSESSION). The process may be gone when this returns.
enum class Logoff { Agreed, Refused, NoAnswer };
Logoff EndSession(DWORD Pid);

struct RegionInfo {
    int Kind = ERROR;  // SIMPLEREGION, COMPLEXREGION, NULLREGION or ERROR (no region set)
    RECT Box = {};
    std::vector<RECT> Rects;
};
bool WindowRegion(const Window& W, RegionInfo& Region);

}  // namespace uictl
