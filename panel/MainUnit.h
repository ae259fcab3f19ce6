#pragma once
// The utility's main window: the skin with the CPU speed, the clocks and the overclock
// percentage with its clip, five image buttons, and the four panels that slide out from behind it.
#include <functional>

#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "panel/PanelDesign.h"

class CheckExitThread;

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* Owner);
    ~TMainForm() override;

    TImage* MainBkImage;
    TLabel* lblCPUSpeed;
    TLabel* lblCPUClock;
    TLabel* lbl3V66;
    TLabel* lblPCIClock;
    TLabel* lblMemClk;
    TLabel* lblOverclkPercent;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label6;
    TPanel* Exit;
    TImage* imgExitUp;
    TImage* imgExitDown;
    TImage* imgExitDisable;
    TPanel* About;
    TImage* imgAboutUp;
    TImage* imgAboutDown;
    TImage* imgAboutDisable;
    TPanel* OverClock;
    TImage* imgOverClkUp;
    TImage* imgOverClkDown;
    TImage* imgOverClkDisable;
    TPanel* Voltage;
    TImage* imgVoltUp;
    TImage* imgVoltDown;
    TImage* imgVoltDisable;
    TPanel* HwMonitor;
    TImage* imgHwMonitorUp;
    TImage* imgHwMonitorDown;
    TImage* imgHwMonitorDisable;
    TAnimate* Animate1;

    CheckExitThread* CheckExit;
    int DragX = 0;
    int DragY = 0;

    // The wait between two steps of a slide (5 ms); tests watch the slide through it.
    std::function<void()> SlideStepWait;

    void UpdateClockDisplay();
    void UpdateOverclockAnimation();

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void MainBkImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
    void MainBkImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ExitClick(TObject* Sender);
    void ExitMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ExitMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void AboutClick(TObject* Sender);
    void OverClockClick(TObject* Sender);
    void VoltageClick(TObject* Sender);
    void HwMonitorClick(TObject* Sender);

    // A verification thread (main thread only): from its creation to its end only the "Testing..."
    // window takes input. A close request of the utility cancels it and is put off until the last
    // one has wound down, since the pass goes on using the manager and the forms.
    void BeginVerification();
    void EndVerification();  // enables what was enabled before; makes a close that was put off
    int RunningVerifications() const { return Verifications; }

private:
    enum TSlideAxis { SlideUp, SlideLeft };
    enum TUpPicture { UpBeforeSlide, UpAfterSlide };

    TLabel* ReadOut(const char* Name, int Left, int Top, int Width, int Height, const char* Caption,
                    int FontHeight, TColor Color);
    TLabel* UnitLabel(const char* Name, int Left, int Top);
    // One of the main window's 30 x 30 image buttons.
    TImageButton MakeButton(const char* Name, int Left, int Top, const char* Hint,
                            const char* Pictures, int UpId);
    void DisableButton(const TImageButton& Button);
    // Opens or closes one panel (its IsOpen already toggled) by 15-pixel steps.
    void Slide(TForm* Panel, bool Open, TSlideAxis Axis, const TImageButton& Button, TUpPicture Up);
    void MoveBy(TForm* Form, int Dx, int Dy);

    TImageButton ExitButton, AboutButton, OverClockButton, VoltageButton, HwMonitorButton;

    int Verifications = 0;
    bool CloseAfterVerification = false;
    bool VoltWasEnabled = false;
    bool InfoWasEnabled = false;
};

extern TMainForm* MainForm;

// The utility's five forms, owned by the application, in the order of its start: the main form
// first, then the Over Clock, Hardware Monitor, About and Voltage panels.
void CreateUtilityForms();
