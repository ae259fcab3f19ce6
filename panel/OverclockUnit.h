#pragma once
// TOverclockForm, the Over Clock panel: slides out to the left of the main window; its buttons step, verify and reset the CPU clock.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"

class TOverclockForm : public TForm {
public:
    explicit TOverclockForm(TComponent* Owner);

    TImage* OvClkBkImage;
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;
};

extern TOverclockForm* OverclockForm;
