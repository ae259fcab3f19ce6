#pragma once
// TVoltForm, the Voltage panel: slides up out of the main window; it shows and shifts the core and
// DIMM voltages. Yes raises both and keeps the shift on for every start; No, after a warning, puts
// the CPU clock back to the hardware default, restores both and switches the shift off.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TVoltForm : public TForm {
public:
    explicit TVoltForm(TComponent* Owner);

    TImage* Image1;
    TLabel* lblVoltCore;
    TLabel* lblVoltDimm;
    // Units beyond the client area and the window's outline, never seen.
    TLabel* Label3;
    TLabel* Label4;
    // The shift switch: two positions, each lit (On) or not (Off).
    TPanel* btnYes;
    TImage* imgYesOn;
    TImage* imgYesOff;
    TPanel* btnNo;
    TImage* imgNoOn;
    TImage* imgNoOff;
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;

    // Lights Yes while the shift is on, No while it is off.
    void SetShiftImages(bool On);
    void ShowVoltages();

    void btnYesClick(TObject* Sender);
    void btnNoClick(TObject* Sender);

private:
    void HideReadingsWithoutControl();
    TLabel* Reading(const char* Name, int Top);
    TLabel* UnitCaption(const char* Name, int Top);
    TPanel* SwitchPosition(const char* Name, int Top, TImage*& On, const char* OnName, int OnId,
                           TImage*& Off, const char* OffName, int OffId);
    static TImage* SwitchPicture(TPanel* Position, const char* Name, int Id);
};

extern TVoltForm* VoltForm;
