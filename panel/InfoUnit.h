#pragma once
// TInfoForm, the About panel: slides up out of the main window; it shows the version, the BIOS and
// the chips found.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"

class TInfoForm : public TForm {
public:
    explicit TInfoForm(TComponent* Owner);

    TImage* Image1;
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;
};

extern TInfoForm* InfoForm;
