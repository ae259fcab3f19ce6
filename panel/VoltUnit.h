#pragma once
// TVoltForm, the Voltage panel: slides up out of the main window; it shows and shifts the core and DIMM voltages.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"

class TVoltForm : public TForm {
public:
    explicit TVoltForm(TComponent* Owner);

    TImage* Image1;
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;
};

extern TVoltForm* VoltForm;
