#pragma once
// THwMonitorForm, the Hardware Monitor panel: slides out to the left of the main window; it shows
// the sensor readings.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"

class THwMonitorForm : public TForm {
public:
    explicit THwMonitorForm(TComponent* Owner);

    TImage* Image1;
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;
    // One refresh of the readings, run on the main thread by HwMonitorThread.
    void UpdateValues();
};

extern THwMonitorForm* HwMonitorForm;
