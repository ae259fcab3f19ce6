/*
 * Builds and runs the Over Clock panel. The constructor lays out the skin with DesignPanel, then
 * walks the Buttons table to create the eight image buttons and bind each one's mouse-down,
 * mouse-up and click handlers through member pointers. Clicks reach the hardware only through
 * Support: the step buttons change the clock and refresh the readouts of this panel and the main
 * window. Auto and Verify confirm with the user, check DirectX and colour depth, and start a
 * verification thread; Recovery shows its dialog, and Reset returns the clock and voltages to
 * their defaults.
 */
#include "panel/OverclockUnit.h"

#include <memory>

#include "classlib/Format.h"
#include "hardware/manager/MSupport.h"
#include "panel/AutoVerifyThread.h"
#include "panel/MainUnit.h"
#include "panel/OkDlg.h"
#include "panel/RecovDlg.h"
#include "panel/SingleVerifyThread.h"
#include "panel/VoltUnit.h"
#include "resources/ResourceIds.h"

TOverclockForm* OverclockForm = nullptr;

namespace {

using TMouseHandler = void (TOverclockForm::*)(TObject*, TMouseButton, TShiftState, int, int);
using TClickHandler = void (TOverclockForm::*)(TObject*);

// One row of the panel's button design. Member names the TImageButton field it fills, the geometry
// and hint go to MakeImageButton, Pictures is the middle part of the picture names, and the three
// handler pointers are bound in the constructor.
struct TButtonDesign {
    TImageButton TOverclockForm::*Member;
    const char* Name;
    int Left, Top, Width, Height;
    const char* Hint;
    const char* Pictures;
    int UpId;
    TMouseHandler MouseDown, MouseUp;
    TClickHandler Click;
};

// In tab order.
const TButtonDesign Buttons[] = {
    {&TOverclockForm::DecrMore, "DecrMore", 53, 216, 35, 22, "Decrease CPU Clock by 3 MHz.",
     "DecrMore", IDB_DECRMORE_UP, &TOverclockForm::DecrMoreMouseDown,
     &TOverclockForm::DecrMoreMouseUp, &TOverclockForm::DecrMoreClick},
    {&TOverclockForm::Decr, "Decr", 89, 232, 35, 22, "Decrease CPU Clock by 1 MHz", "Decr",
     IDB_DECR_UP, &TOverclockForm::DecrMouseDown, &TOverclockForm::DecrMouseUp,
     &TOverclockForm::DecrClick},
    {&TOverclockForm::Incr, "Incr", 129, 232, 35, 22, "Increase CPU Clock by 1 MHz", "Incr",
     IDB_INCR_UP, &TOverclockForm::IncrMouseDown, &TOverclockForm::IncrMouseUp,
     &TOverclockForm::IncrClick},
    {&TOverclockForm::IncrMore, "IncrMore", 164, 216, 35, 22, "Increase CPU Clock by 3 MHz",
     "IncrMore", IDB_INCRMORE_UP, &TOverclockForm::IncrMoreMouseDown,
     &TOverclockForm::IncrMoreMouseUp, &TOverclockForm::IncrMoreClick},
    {&TOverclockForm::Auto, "Auto", 75, 117, 35, 35, "Auto select the best CPU speed.", "Auto",
     IDB_AUTO_UP, &TOverclockForm::AutoMouseDown, &TOverclockForm::AutoMouseUp,
     &TOverclockForm::AutoClick},
    {&TOverclockForm::Verify, "Verify", 75, 166, 35, 35,
     "Verify current CPU speed and then save the setting if successful.", "Verify", IDB_VERIFY_UP,
     &TOverclockForm::VerifyMouseDown, &TOverclockForm::VerifyMouseUp,
     &TOverclockForm::VerifyClick},
    {&TOverclockForm::Recovery, "Recovery", 142, 117, 35, 35, "Select Recovery Options...", "Recov",
     IDB_RECOV_UP, &TOverclockForm::RecoveryMouseDown, &TOverclockForm::RecoveryMouseUp,
     &TOverclockForm::RecoveryClick},
    {&TOverclockForm::Reset, "Reset", 142, 166, 35, 35, "Reset to System Default Settings.",
     "Reset", IDB_RESET_UP, &TOverclockForm::ResetMouseDown, &TOverclockForm::ResetMouseUp,
     &TOverclockForm::ResetClick},
};

// Note lines added to the warning dialog, AutoNote for the Auto button and VerifyNote for the
// Verify button.
const char* const AutoNote =
    "[ Note: For getting the best over clock performance, utility will repeat the testing loop - "
    "Over clock, "
    "Test and Verify until the system hang or fail.Then system will AUTO-REBOOT and AUTO-RESTORE "
    "to a safest "
    "and best performance clock frequency. User don't need to do any operation. ]";
const char* const VerifyNote =
    "[ Note: If the system hang or fail in the testing procedures, system will AUTO-REBOOT and "
    "AUTO-RESTORE to "
    "a  more safe clock frequency. User don't need to do any operation. ]";
// Refusal texts shown in place of starting a verification thread.
const char* const NoDirectX =
    "Testing Program will use DirectX features, so please install DirectX 8.0 or above first!";
const char* const LowColorDepth =
    "Test procedure needs to run under High Color(16 bit color depth) or above. Please change the "
    "current color "
    "depth befor running the testing procedure.";
// The lowest bits per pixel ColorDepth may return: 8 or 15 is refused, while 16, 24 and 32 pass.
const int LowestColorDepth = 16;

}  // namespace

TOverclockForm::TOverclockForm(TComponent* Owner) : TForm(Owner, "TOverclockForm") {
    // The skin fills the 245 x 350 client area, and every control below is placed in its
    // coordinates.
    OvClkBkImage = DesignPanel(this, "OverclockForm", 245, 350, QV_RGN_OVERCLOCK, "OvClkBkImage",
                               IDB_OVERCLOCK_BK);

    lblNewCPUClk = new TLabel(this, "lblNewCPUClk");
    lblNewCPUClk->SetAutoSize(false);
    lblNewCPUClk->SetBounds(83, 210, 90, 24);
    lblNewCPUClk->SetAlignment(taCenter);
    lblNewCPUClk->SetTransparent(true);
    lblNewCPUClk->SetFont("Arial", 21, true, clYellow);
    lblNewCPUClk->SetCaption("0");
    lblNewCPUClk->SetHint("Current CPU Clock.");
    lblNewCPUClk->SetShowHint(true);

    // The table has static storage, so capturing d by reference in the handlers stays valid after
    // the loop; this->*d.Member writes each new button into its own field.
    for (const TButtonDesign& d : Buttons) {
        TImageButton& b = this->*d.Member;
        b = MakeImageButton(this, d.Name, d.Left, d.Top, d.Width, d.Height, d.Hint, d.Pictures,
                            d.UpId);
        b.Button->OnMouseDown = [this, &d](TObject* s, TMouseButton mb, TShiftState sh, int x,
                                           int y) { (this->*d.MouseDown)(s, mb, sh, x, y); };
        b.Button->OnMouseUp = [this, &d](TObject* s, TMouseButton mb, TShiftState sh, int x,
                                         int y) { (this->*d.MouseUp)(s, mb, sh, x, y); };
        b.Button->OnClick = [this, &d](TObject* s) { (this->*d.Click)(s); };
    }

    // The default hooks are the real DirectX check, the screen depth and the application's message
    // box. They are set after the controls are built, so a test can overwrite them once the form
    // exists.
    DirectX8Present = [] { return Support.IsDirectX8Present(); };
    ColorDepth = [this] { return GetColorDepth(); };
    ShowMessageBox = [](const AnsiString& Text, const AnsiString& Caption, UINT Flags) {
        return Application->MessageBox(Text, Caption, Flags);
    };
    // The label starts from the clock Support holds when the form is built.
    ShowCpuClock();
}

// Shows Support.CpuClock as last read and does not read the hardware itself, so callers refresh
// Support first.
void TOverclockForm::ShowCpuClock() { lblNewCPUClk->SetCaption(FloatToStr(Support.CpuClock)); }

int TOverclockForm::GetColorDepth() {
    // Example: a device with one plane of 32 bits gives 1 x 32 = 32, which passes the 16-bit
    // minimum. The DC is released on the same window handle it was taken from.
    HDC dc = GetDC(Handle());
    int depth = GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(Handle(), dc);
    return depth;
}

// ---- pressed looks: the Disable pictures are never shown ----

void TOverclockForm::DecrMoreMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    // Every mouse button shows the pressed picture; these handlers ignore which button was pressed
    // and where, and each MouseUp puts Up back.
    ShowPicture(DecrMore, PictureDown);
}
void TOverclockForm::DecrMoreMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(DecrMore, PictureUp);
}
void TOverclockForm::DecrMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Decr, PictureDown);
}
void TOverclockForm::DecrMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Decr, PictureUp);
}
void TOverclockForm::IncrMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Incr, PictureDown);
}
void TOverclockForm::IncrMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Incr, PictureUp);
}
void TOverclockForm::IncrMoreMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(IncrMore, PictureDown);
}
void TOverclockForm::IncrMoreMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(IncrMore, PictureUp);
}
void TOverclockForm::AutoMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Auto, PictureDown);
}
void TOverclockForm::AutoMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Auto, PictureUp);
}
void TOverclockForm::VerifyMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Verify, PictureDown);
}
void TOverclockForm::VerifyMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Verify, PictureUp);
}
void TOverclockForm::RecoveryMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Recovery, PictureDown);
}
void TOverclockForm::RecoveryMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Recovery, PictureUp);
}
void TOverclockForm::ResetMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Reset, PictureDown);
}
void TOverclockForm::ResetMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(Reset, PictureUp);
}

// ---- the clock steps: under the watchdog, never stored ----

void TOverclockForm::Busy(const TImageButton& Button) {
    // Disabling the panel blocks further clicks on this button until Done runs.
    Button.Button->SetCursor(crHourGlass);
    Button.Button->SetEnabled(false);
}

void TOverclockForm::Done(const TImageButton& Button) {
    // The button is enabled before SetFocus, because a disabled control cannot take the focus; the
    // cursor goes back to the hand point that MakeImageButton set.
    Button.Button->SetEnabled(true);
    Button.Button->SetFocus();
    Button.Button->SetCursor(crHandPoint);
}

// A step from no clock (none could be read yet) would be a step from the chip's lowest.
void TOverclockForm::StepClock(const TImageButton& Button, double Mhz) {
    Busy(Button);
    // With no clock read yet (0 or less) nothing is set, but the readouts are still refreshed.
    // Example: at 133 MHz, IncrMore asks for 136 MHz and DecrMore asks for 130 MHz.
    if (Support.CpuClock > 0) Support.SetCpuClock(Support.CpuClock + Mhz, true);
    // The clocks are read back rather than taken from the request, so both readouts show the
    // refreshed values.
    Support.RefreshClocks();
    ShowCpuClock();
    // MainForm is used without a check; the main form is created first among the utility forms.
    MainForm->UpdateClockDisplay();
    Done(Button);
}

void TOverclockForm::DecrMoreClick(TObject*) { StepClock(DecrMore, -3.0); }
void TOverclockForm::DecrClick(TObject*) { StepClock(Decr, -1.0); }
void TOverclockForm::IncrClick(TObject*) { StepClock(Incr, 1.0); }
void TOverclockForm::IncrMoreClick(TObject*) { StepClock(IncrMore, 3.0); }

// ---- verification ----

void TOverclockForm::ConfirmAndVerify(const char* Note, bool Automatic) {
    // The unique_ptr frees the dialog on every return path.
    std::unique_ptr<TOKBottomDlg> dialog(new TOKBottomDlg(this));
    dialog->SetCaption("Warning!");
    TStringList* lines = dialog->Memo1->Lines;
    lines->Add("Before you proceed, please close all other running applications first.");
    lines->Add("");
    lines->Add(
        "Utility will launch a series of testing procedures. Please don't do any operations to "
        "interfere the "
        "testing procesures.");
    lines->Add("");
    lines->Add(Note);
    lines->Add("");
    lines->Add("Do you want to proceed?");
    // Only OK goes on; Cancel, Esc or closing the dialog ends here with nothing started.
    if (dialog->ShowModal() != mrOk) return;
    // DirectX is checked before colour depth, so a machine that fails both sees only the DirectX
    // message.
    if (!DirectX8Present()) {
        ShowMessageBox(NoDirectX, "Warning", MB_OK | MB_ICONINFORMATION);
    } else if (ColorDepth() < LowestColorDepth) {
        ShowMessageBox(LowColorDepth, "Warning", MB_OK | MB_ICONINFORMATION);
    } else if (Automatic) {
        // No pointer to the thread is kept, and this handler returns while the test runs on.
        new AutoVerifyThread(false);  // frees itself when it ends
    } else {
        new SingleVerifyThread(false);
    }
}

// The two buttons differ only in the note shown and in the kind of thread started.
void TOverclockForm::AutoClick(TObject*) { ConfirmAndVerify(AutoNote, true); }
void TOverclockForm::VerifyClick(TObject*) { ConfirmAndVerify(VerifyNote, false); }

// ---- recovery and reset ----

void TOverclockForm::RecoveryClick(TObject*) {
    // The dialog is modal and freed on return. It stores its choice itself, so its result is
    // ignored.
    std::unique_ptr<TRecoveryDlg> dialog(new TRecoveryDlg(this));
    dialog->ShowModal();
}

void TOverclockForm::ResetClick(TObject*) {
    // Reset stays disabled with the hourglass until Done, so a second click cannot start before
    // this one has finished.
    Busy(Reset);
    // A clock the chip was not set to is not stored as safe.
    bool reset = Support.SetCpuClock(Support.DefaultCpuClock, true);
    // The clocks are refreshed and shown whether or not the set succeeded.
    Support.RefreshClocks();
    ShowCpuClock();
    if (reset) Support.StoreSafeFreq();
    MainForm->UpdateClockDisplay();
    // The voltage shift is turned off and the voltages are read again before the Voltage panel's
    // images and readouts are updated, so the panel shows the new readings. VoltForm is used
    // without a check.
    Support.VoltShiftOff();
    Support.ReadVoltages();
    VoltForm->SetShiftImages(false);
    VoltForm->ShowVoltages();
    Support.SetVoltShift(false);
    // The main window shows the notice again at the next opening of this panel.
    Support.SetNoShowOverClkMsg(false);
    // Re-enables Reset and gives it the focus.
    Done(Reset);
}
