#include "classlib/ComCtrls.h"

#include <commctrl.h>

TAnimate::TAnimate(TWinControl* Parent, const AnsiString& Name)
    : TWinControl(Parent, Parent, Name) {
    BoundsWidth = 100;
    BoundsHeight = 80;
    CreateHandle(ANIMATE_CLASSA, ACS_CENTER, 0, false);
}

void TAnimate::SetFileName(const AnsiString& Value) {
    if (Value.AnsiCompareIC(Clip) == 0) return;
    CloseClip();
    Clip = Value;
    if (Playing) OpenClip();
}

void TAnimate::SetActive(bool Value) {
    if (Value == Playing) return;
    Playing = Value;
    if (Playing) OpenClip();
    else SendMessageA(Wnd, ACM_STOP, 0, 0);
}

void TAnimate::OpenClip() {
    if (Clip.IsEmpty()) return;
    ++Opens;
    Opened = SendMessageA(Wnd, ACM_OPENA, 0, reinterpret_cast<LPARAM>(Clip.c_str())) != 0;
    if (!Opened) return;
    // The control counts frames from 0.
    SendMessageA(Wnd, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(StartFrame - 1, StopFrame - 1));
}

void TAnimate::CloseClip() {
    if (Opened) SendMessageA(Wnd, ACM_OPENA, 0, 0);
    Opened = false;
    Invalidate();
}
