#pragma once
// TOverclockForm, the Over Clock panel: slides out to the left of the main window. It shows the
// CPU clock and steps it under the clock generator's watchdog (never stored), starts a
// verification of the clock or the automatic search for the best one, chooses what the start-up
// restores after a hang, and resets clock and voltages to the hardware defaults.
#include <functional>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "panel/PanelDesign.h"

class TOverclockForm : public TForm {
public:
    explicit TOverclockForm(TComponent* Owner);

    TImage* OvClkBkImage;
    TLabel* lblNewCPUClk;
    // The eight image buttons in tab order; Button is the panel named DecrMore, Decr, ...
    TImageButton DecrMore, Decr, Incr, IncrMore, Auto, Verify, Recovery, Reset;
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;

    // What a verification needs of the machine, and how a refusal is told. Tests put their own
    // here, as a screen of 8 bits or a machine without DirectX cannot be made under Wine.
    std::function<bool()> DirectX8Present;  // Support.IsDirectX8Present
    std::function<int()> ColorDepth;        // GetColorDepth
    std::function<int(const AnsiString& Text, const AnsiString& Caption, UINT Flags)>
        ShowMessageBox;

    void ShowCpuClock();
    // Bits per pixel of the screen: planes times bits per pixel of the form's device context.
    int GetColorDepth();

    void DecrMoreMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DecrMoreMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DecrMoreClick(TObject* Sender);
    void DecrMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DecrMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DecrClick(TObject* Sender);
    void IncrMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void IncrMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void IncrClick(TObject* Sender);
    void IncrMoreMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void IncrMoreMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void IncrMoreClick(TObject* Sender);
    void AutoMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void AutoMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void AutoClick(TObject* Sender);
    void VerifyMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void VerifyMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void VerifyClick(TObject* Sender);
    void RecoveryMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RecoveryMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RecoveryClick(TObject* Sender);
    void ResetMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ResetMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ResetClick(TObject* Sender);

private:
    // The button's hourglass and disabled state around one piece of work on the main thread.
    static void Busy(const TImageButton& Button);
    static void Done(const TImageButton& Button);
    void StepClock(const TImageButton& Button, double Mhz);
    // The warning, the two refusals and the start of the verification thread.
    void ConfirmAndVerify(const char* Note, bool Automatic);
};

extern TOverclockForm* OverclockForm;
