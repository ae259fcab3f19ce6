/*
 * The main window: it builds the read-outs, the image buttons and the animation, drags the four
 * panels along with itself, and slides the panels out and back in pairs that exclude each other
 * (About with Voltage, Over Clock with Hardware Monitor). Closing runs through FormCloseQuery,
 * which stops the exit watcher and the monitor and watchdog threads, or defers the close while
 * verifications counted by BeginVerification and EndVerification are running. The exit watcher is
 * created in the constructor and deleted in the destructor.
 */
#include "panel/MainUnit.h"

#include "classlib/Application.h"
#include "classlib/Format.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/manager/MSupport.h"
#include "panel/CheckExitThread.h"
#include "panel/HwMonitorThread.h"
#include "panel/HwMonitorUnit.h"
#include "panel/InfoUnit.h"
#include "panel/OverClkMsg.h"
#include "panel/OverclockUnit.h"
#include "panel/VerifySysThread.h"
#include "panel/VoltUnit.h"
#include "resources/ResourceIds.h"

TMainForm* MainForm = nullptr;

// MainForm is created first; the panel globals stay null until their own CreateForm, and FormShow,
// the drag and the click handlers dereference all four.
void CreateUtilityForms() {
    Application->CreateForm(MainForm);
    Application->CreateForm(OverclockForm);
    Application->CreateForm(HwMonitorForm);
    Application->CreateForm(InfoForm);
    Application->CreateForm(VoltForm);
}

namespace {

// A slide moves the panel 15 pixels, then waits 5 ms, until less than one step remains.
const int SlideStepPixels = 15;
const DWORD SlideStepMs = 5;

}  // namespace

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner, "TMainForm") {
    SetBorderStyle(bsNone);
    SetBorderIcons(0);
    SetCaption("Tachyra");
    // Only a first position; FormShow moves the window to the bottom-right corner of the work
    // area.
    SetBounds(596, 290, Width(), Height());
    SetClientSize(308, 400);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };
    // Slide calls this between two steps, so the pause between steps is set in one place.
    SlideStepWait = [] { Sleep(SlideStepMs); };

    MainBkImage = new TImage(this, "MainBkImage");
    MainBkImage->SetBounds(0, 0, 308, 400);
    MainBkImage->LoadFromResourceID(IDB_MAIN_BK);
    MainBkImage->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        MainBkImageMouseDown(s, b, sh, x, y);
    };
    MainBkImage->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        MainBkImageMouseMove(s, sh, x, y);
    };

    // These captions last only until UpdateClockDisplay, which FormShow calls.
    lblCPUSpeed = ReadOut("lblCPUSpeed", 101, 140, 61, 29, "1500", 16, clAqua);
    lblCPUClock = ReadOut("lblCPUClock", 109, 185, 57, 22, "100", 15, clSilver);
    lbl3V66 = ReadOut("lbl3V66", 200, 140, 57, 22, "66.6", 15, clSilver);
    lblPCIClock = ReadOut("lblPCIClock", 200, 182, 57, 22, "33.3", 15, clSilver);
    lblMemClk = ReadOut("lblMemClk", 112, 228, 57, 22, "133.3", 15, clSilver);
    lblOverclkPercent = ReadOut("lblOverclkPercent", 212, 227, 53, 22, "100%", 15, clWhite);
    Label1 = UnitLabel("Label1", 136, 157);
    Label2 = UnitLabel("Label2", 137, 200);
    Label3 = UnitLabel("Label3", 143, 244);
    Label4 = UnitLabel("Label4", 226, 155);
    Label6 = UnitLabel("Label6", 227, 196);

    ExitButton = MakeButton("Exit", 231, 77, "Close the Utility.", "Exit", IDB_EXIT_UP);
    AboutButton =
        MakeButton("About", 208, 44, "Open / Close the About Panel.", "About", IDB_ABOUT_UP);
    OverClockButton = MakeButton("OverClock", 72, 317, "Open / Close the Over Clock Panel.",
                                 "OverClk", IDB_OVERCLK_UP);
    VoltageButton =
        MakeButton("Voltage", 110, 336, "Open / Close the Voltage Panel.", "Volt", IDB_VOLT_UP);
    HwMonitorButton = MakeButton("HwMonitor", 44, 287, "Open / Close the Hardware Monitor Panel.",
                                 "HwMonitor", IDB_HWMONITOR_UP);
    // The separate fields take the parts of each TImageButton, so code may use either form.
    Exit = ExitButton.Button;
    imgExitUp = ExitButton.Up, imgExitDown = ExitButton.Down, imgExitDisable = ExitButton.Disable;
    About = AboutButton.Button;
    imgAboutUp = AboutButton.Up, imgAboutDown = AboutButton.Down,
    imgAboutDisable = AboutButton.Disable;
    OverClock = OverClockButton.Button;
    imgOverClkUp = OverClockButton.Up, imgOverClkDown = OverClockButton.Down;
    imgOverClkDisable = OverClockButton.Disable;
    Voltage = VoltageButton.Button;
    imgVoltUp = VoltageButton.Up, imgVoltDown = VoltageButton.Down,
    imgVoltDisable = VoltageButton.Disable;
    HwMonitor = HwMonitorButton.Button;
    imgHwMonitorUp = HwMonitorButton.Up, imgHwMonitorDown = HwMonitorButton.Down;
    imgHwMonitorDisable = HwMonitorButton.Disable;

    Exit->OnClick = [this](TObject* s) { ExitClick(s); };
    Exit->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ExitMouseDown(s, b, sh, x, y);
    };
    Exit->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ExitMouseUp(s, b, sh, x, y);
    };
    About->OnClick = [this](TObject* s) { AboutClick(s); };
    OverClock->OnClick = [this](TObject* s) { OverClockClick(s); };
    Voltage->OnClick = [this](TObject* s) { VoltageClick(s); };
    HwMonitor->OnClick = [this](TObject* s) { HwMonitorClick(s); };

    Animate1 = new TAnimate(this, "Animate1");
    Animate1->SetBounds(131, 255, 108, 32);
    Animate1->SetStartFrame(1);
    Animate1->SetStopFrame(72);

    // Shapes the window to the region resource instead of a rectangle.
    SetWindowRgn(Handle(),
                 Support.LoadRegionResource(GetModuleHandleA(nullptr), QV_RGN_MAIN, QV_RGN_TYPE),
                 TRUE);
    // Created running with the window handle, it posts WM_CLOSE to this window when the exit event
    // is set.
    CheckExit = new CheckExitThread(Handle());
}

TMainForm::~TMainForm() {
    // The close query has stopped the watcher; without one (a start that failed) it stops here.
    CheckExit->Stop();
    // Stop sets the stop event, so Execute's wait returns and WaitFor ends; the thread is deleted
    // only after its body has finished.
    CheckExit->WaitFor();
    delete CheckExit;
}

TLabel* TMainForm::ReadOut(const char* Name, int Left, int Top, int Width, int Height,
                           const char* Caption, int FontHeight, TColor Color) {
    auto* label = new TLabel(this, Name);
    label->SetAutoSize(false);
    label->SetBounds(Left, Top, Width, Height);
    label->SetAlignment(taCenter);
    label->SetTransparent(true);
    label->SetFont("Arial", FontHeight, true, Color);
    label->SetCaption(Caption);
    return label;
}

TLabel* TMainForm::UnitLabel(const char* Name, int Left, int Top) {
    auto* label = new TLabel(this, Name);
    label->SetAutoSize(false);
    label->SetBounds(Left, Top, 28, 13);
    label->SetTransparent(true);
    label->SetFont("Small Fonts", 8, true, clSilver);
    label->SetCaption("MHz");
    return label;
}

TImageButton TMainForm::MakeButton(const char* Name, int Left, int Top, const char* Hint,
                                   const char* Pictures, int UpId) {
    return MakeImageButton(this, Name, Left, Top, 30, 30, Hint, Pictures, UpId);
}

void TMainForm::DisableButton(const TImageButton& Button) {
    ShowPicture(Button, PictureDisable);
    Button.Button->SetEnabled(false);
}

// ---- showing and the read-outs ----

void TMainForm::FormShow(TObject*) {
    RECT area;
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        SetBounds(area.right - area.left - Width(), area.bottom - area.top - Height(), Width(),
                  Height());
    // Every panel starts centred on the main window, which covers it; Slide's closed target uses
    // the same centre.
    TForm* panels[] = {OverclockForm, VoltForm, HwMonitorForm, InfoForm};
    for (TForm* panel : panels) {
        panel->SetBounds(Left() + (Width() - panel->Width()) / 2,
                         Top() + (Height() - panel->Height()) / 2, panel->Width(), panel->Height());
        panel->SetVisible(true);
    }
    // A button whose chip was not found shows its disabled picture and takes no clicks.
    if (!Support.ClockGen) DisableButton(OverClockButton);
    if (!Support.OverclkIo && !Support.GpioVolt) DisableButton(VoltageButton);
    if (!Support.HwMonitor) DisableButton(HwMonitorButton);
    UpdateClockDisplay();
}

void TMainForm::UpdateClockDisplay() {
    // Only the CPU speed is rounded to one decimal; the clocks show as FloatToStr gives them.
    lblCPUSpeed->SetCaption(FormatFloat("0.0", Support.CpuSpeed));
    lblCPUClock->SetCaption(FloatToStr(Support.CpuClock));
    lbl3V66->SetCaption(FloatToStr(Support.AgpClock));
    lblPCIClock->SetCaption(FloatToStr(Support.PciClock));
    lblMemClk->SetCaption(FloatToStr(Support.MemClock));
    lblOverclkPercent->SetCaption(FloatToStr(Support.GetOverclockPercent()) + " %");
    UpdateOverclockAnimation();
}

void TMainForm::UpdateOverclockAnimation() {
    Animate1->SetHint("Over clock percentage: " + FloatToStr(Support.GetOverclockPercent()) + " %");
    Animate1->SetShowHint(true);
    const char* clip;
    // The clip follows the percentage: up to 110 gives 01.avi, up to 120 gives 02.avi, above that
    // 03.avi; 115 % plays 02.avi.
    if (Support.GetOverclockPercent() <= 110) clip = "01.avi";
    else if (Support.GetOverclockPercent() <= 120) clip = "02.avi";
    else clip = "03.avi";
    Animate1->SetFileName(clip);
    Animate1->SetActive(true);
}

// ---- dragging ----

void TMainForm::MainBkImageMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft) return;
    // Screen coordinates: the image moves with the window, so client coordinates would shift under
    // the pointer.
    TPoint p = MainBkImage->ClientToScreen(TPoint(X, Y));
    DragX = p.x;
    DragY = p.y;
}

void TMainForm::MainBkImageMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (!(Shift & ssLeft)) return;
    TPoint p = MainBkImage->ClientToScreen(TPoint(X, Y));
    // The same offset moves all five windows, and the pointer becomes the new reference, so each
    // move applies only the distance since the last one.
    int dx = p.x - DragX, dy = p.y - DragY;
    MoveBy(this, dx, dy);
    MoveBy(OverclockForm, dx, dy);
    MoveBy(VoltForm, dx, dy);
    MoveBy(HwMonitorForm, dx, dy);
    MoveBy(InfoForm, dx, dy);
    DragX = p.x;
    DragY = p.y;
}

void TMainForm::MoveBy(TForm* Form, int Dx, int Dy) {
    Form->SetBounds(Form->Left() + Dx, Form->Top() + Dy, Form->Width(), Form->Height());
}

// ---- the image buttons ----

// Without the exit event (another kind of object holds its name) nothing would wake the watcher:
// the window closes itself.
void TMainForm::ExitClick(TObject*) {
    // Going through the event sends the close along the same path as a request from another
    // process.
    if (CheckExit->ExitEvent) SetEvent(CheckExit->ExitEvent);
    else Close();
}

void TMainForm::ExitMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(ExitButton, PictureDown);
}

void TMainForm::ExitMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ShowPicture(ExitButton, PictureUp);
}

void TMainForm::AboutClick(TObject*) {
    // Voltage and About exclude each other: an open Voltage panel is closed first, through its own
    // click.
    if (VoltForm->IsOpen) VoltageClick(Voltage);
    InfoForm->IsOpen = !InfoForm->IsOpen;
    // About shows its button up only after the slide back; the other panels do it before.
    Slide(InfoForm, InfoForm->IsOpen, SlideUp, AboutButton, UpAfterSlide);
}

void TMainForm::VoltageClick(TObject*) {
    if (InfoForm->IsOpen) AboutClick(About);
    VoltForm->IsOpen = !VoltForm->IsOpen;
    Slide(VoltForm, VoltForm->IsOpen, SlideUp, VoltageButton, UpBeforeSlide);
}

void TMainForm::OverClockClick(TObject*) {
    if (HwMonitorForm->IsOpen) HwMonitorClick(HwMonitor);
    OverclockForm->IsOpen = !OverclockForm->IsOpen;
    Slide(OverclockForm, OverclockForm->IsOpen, SlideLeft, OverClockButton, UpBeforeSlide);
    // The notice appears at the first opening only; if ShowModal throws, the notice is freed and
    // the flag stays unset, so it is shown again next time.
    if (OverclockForm->IsOpen && !Support.GetNoShowOverClkMsg()) {
        auto* notice = new TOverClkMsgForm(OverclockForm);
        try {
            notice->ShowModal();
        } catch (...) {
            delete notice;
            throw;
        }
        delete notice;
        Support.SetNoShowOverClkMsg(true);
    }
}

void TMainForm::HwMonitorClick(TObject*) {
    if (OverclockForm->IsOpen) OverClockClick(OverClock);
    HwMonitorForm->IsOpen = !HwMonitorForm->IsOpen;
    Slide(HwMonitorForm, HwMonitorForm->IsOpen, SlideLeft, HwMonitorButton, UpBeforeSlide);
    // The monitor thread runs only while its panel is out.
    if (HwMonitorForm->IsOpen) Support.ResumeHwMonitor();
    else Support.SuspendHwMonitor();
}

void TMainForm::Slide(TForm* Panel, bool Open, TSlideAxis Axis, const TImageButton& Button,
                      TUpPicture Up) {
    // A panel always travels behind the main window, also after it was clicked to the front.
    SetWindowPos(Panel->Handle(), Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    bool up = Axis == SlideUp;
    auto position = [&] { return up ? Panel->Top() : Panel->Left(); };
    auto moveTo = [&](int at) {
        if (up) Panel->SetBounds(Panel->Left(), at, Panel->Width(), Panel->Height());
        else Panel->SetBounds(at, Panel->Top(), Panel->Width(), Panel->Height());
        Panel->Update();
    };
    if (Open) {
        ShowPicture(Button, PictureDown);
        // Open, the panel ends flush against the main window's edge. Example: main Left 1000,
        // width 308, panel width 279: the panel starts at 1014, the target is 721; nineteen steps
        // reach 729 and the final move snaps to 721.
        int target = up ? Top() - Panel->Height() : Left() - Panel->Width();
        // A step is taken only while a whole step remains, so the panel never passes the target
        // before the final move.
        for (int at = position(); target <= at - SlideStepPixels; at -= SlideStepPixels) {
            moveTo(at - SlideStepPixels);
            SlideStepWait();
        }
        moveTo(target);
        // Only an open panel takes input; a closed one is disabled behind the main window.
        Panel->SetEnabled(true);
    } else {
        int target =
            up ? Top() + (Height() - Panel->Height()) / 2 : Left() + (Width() - Panel->Width()) / 2;
        if (Up == UpBeforeSlide) ShowPicture(Button, PictureUp);
        for (int at = position(); target >= at + SlideStepPixels; at += SlideStepPixels) {
            moveTo(at + SlideStepPixels);
            SlideStepWait();
        }
        moveTo(target);
        if (Up == UpAfterSlide) ShowPicture(Button, PictureUp);
        Panel->SetEnabled(false);
    }
}

// ---- closing ----

void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
    // From here on the utility is ending: a start made meanwhile waits for its end.
    MarkInstanceEnding();
    // A box that waits for its OK (a verification's "Result", a warning) is answered by the
    // close: a utility that closes waits for nobody to read it.
    Application->CloseMessageBoxes();
    // The verification winds down as cancelled and then makes the close.
    if (Verifications > 0) {
        // EndVerification reads this flag when the count falls to zero and posts the close again.
        CloseAfterVerification = true;
        VerifySystem::CancelAll();
        CanClose = false;
        return;
    }
    // The watcher is stopped first, so it posts no second close while the threads are being waited
    // for.
    CheckExit->Stop();
    if (Support.HwMonitorThread) {
        Support.HwMonitorThread->Terminate();  // also wakes a paused thread
        Support.HwMonitorThread->WaitFor();
    }
    // A watchdog that is not running is neither terminated nor waited for.
    if (Support.WatchdogThread && Support.WatchdogThread->Running) {
        Support.WatchdogThread->Terminate();
        Support.WatchdogThread->WaitFor();
    }
    CanClose = true;
}

// ---- verifications ----

void TMainForm::BeginVerification() {
    // Verifications nest: only the first Begin disables the windows, and later ones only count.
    if (Verifications++ > 0) return;
    VerifySystem::AllowPasses();
    // The open one of Voltage and About is enabled; the closed ones stay disabled afterwards.
    VoltWasEnabled = VoltForm->Enabled();
    InfoWasEnabled = InfoForm->Enabled();
    SetEnabled(false);
    OverclockForm->SetEnabled(false);
    VoltForm->SetEnabled(false);
    InfoForm->SetEnabled(false);
}

void TMainForm::EndVerification() {
    // Only the End that brings the count to zero restores the windows.
    if (--Verifications > 0) return;
    SetEnabled(true);
    OverclockForm->SetEnabled(true);
    // Voltage and About return to the states saved by the first Begin, not to enabled.
    VoltForm->SetEnabled(VoltWasEnabled);
    InfoForm->SetEnabled(InfoWasEnabled);
    if (CloseAfterVerification) {
        CloseAfterVerification = false;
        // Posted: the verification thread waiting for this call is released first; it touches
        // nothing more.
        PostMessageA(Handle(), WM_CLOSE, 0, 0);
    }
}
