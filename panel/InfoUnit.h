#pragma once
// TInfoForm, the About panel: slides up out of the main window; it shows the version, the BIOS and
// the chips found.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TInfoForm : public TForm {
public:
    explicit TInfoForm(TComponent* Owner);

    TImage* Image1;
    TLabel* Label6;  // the version
    TLabel* Label1;
    TLabel* lblBIOSModel;
    TLabel* Label9;
    TLabel* lblMCH;
    TLabel* Label4;
    TLabel* lblHWMonitor;
    TLabel* Label2;
    TLabel* lblClkGen;
    TLabel* Label3;
    TLabel* lblOverClker;
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;

    // Fills the value labels from what the manager found; once, at construction.
    void ShowHardwareInfo();
};

extern TInfoForm* InfoForm;
