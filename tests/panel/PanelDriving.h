#pragma once
// A user's hands on the utility's windows in process: the answer to a modal form, a press of a
// button, a click on an image button.
#include <windows.h>

#include <functional>
#include <string>

#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "panel/PanelDesign.h"

// Answers each modal form of one window class that this thread shows while the driver lives:
// a timer of this thread runs inside the form's modal loop and hands the form to Act, which
// closes it (a button, or its title bar's close).
class ModalDriver {
public:
    ModalDriver(const char* WindowClass, std::function<void(TForm*)> Act)
        : windowClass_(WindowClass), act_(Act) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, Tick);
    }
    ~ModalDriver() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    int Answered() const { return answered_; }

private:
    static BOOL CALLBACK Find(HWND Wnd, LPARAM Param) {
        char name[64] = {};
        GetClassNameA(Wnd, name, sizeof name);
        auto* self = reinterpret_cast<ModalDriver*>(Param);
        auto* form = dynamic_cast<TForm*>(TControl::FromHandle(Wnd));
        if (self->windowClass_ == name && form && form->Modal() && form->ModalResult() == mrNone) {
            ++self->answered_;
            self->act_(form);
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_)
            EnumThreadWindows(GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(current_));
    }

    static ModalDriver* current_;
    std::string windowClass_;
    std::function<void(TForm*)> act_;
    UINT_PTR timer_;
    int answered_ = 0;
};
inline ModalDriver* ModalDriver::current_ = nullptr;

inline void Press(TControl* Button) { SendMessageA(Button->Handle(), BM_CLICK, 0, 0); }

// A user's click on an image button: press and release inside it.
inline void ClickImageButton(const TImageButton& Button) {
    SendMessageA(Button.Button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(Button.Button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}
