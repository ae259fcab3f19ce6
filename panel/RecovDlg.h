#pragma once
// TRecoveryDlg: what the start-up restores after a watched clock change that never ended (the
// machine hung and its watchdog reset it): the hardware default clock, or the last verified clock
// less 3 MHz. A choice is stored the moment it is made, so the dialog has nothing to confirm.
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TRecoveryDlg : public TForm {
public:
    explicit TRecoveryDlg(TComponent* Owner);

    TLabel* Label1;
    TRadioGroup* RadioGroup1;
    TButton* Button1;

    void RadioGroup1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
};
