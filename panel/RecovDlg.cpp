/*
 * Builds the recovery options dialog: a wrapped explanation, a radio group of two options and an
 * OK button that only closes it. The group starts from Support.GetRecoverToDef (item 0 when true,
 * item 1 otherwise), and each click writes the selection back through Support.SetRecoverToDef, so
 * index 0 always means the hardware default.
 */
#include "panel/RecovDlg.h"

#include "hardware/manager/MSupport.h"

TRecoveryDlg::TRecoveryDlg(TComponent* Owner) : TForm(Owner, "TRecoveryDlg") {
    SetBorderStyle(bsDialog);
    SetCaption("Recovery Options");
    SetClientSize(333, 205);
    SetPosition(poOwnerFormCenter);

    Label1 = new TLabel(this, "Label1");
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Label1->SetBounds(16, 8, 305, 41);
    Label1->SetCaption(
        "Please select a recovery option that will decide what kind of restoring you want to do "
        "after system "
        "fail-safe reboot.");

    RadioGroup1 = new TRadioGroup(this, "RadioGroup1");
    RadioGroup1->SetBounds(12, 56, 309, 89);
    RadioGroup1->SetCaption(" Options Group ");
    RadioGroup1->Items->Add("Restore to Hardware Default CPU Clock Value");
    RadioGroup1->Items->Add("Restore to the Previous Verified CPU Clock Value");
    // The selection is set before OnClick is attached, so the initial selection cannot reach the
    // handler and write back.
    RadioGroup1->SetItemIndex(Support.GetRecoverToDef() ? 0 : 1);
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };

    Button1 = new TButton(this, "Button1");
    Button1->SetCaption("&OK");
    Button1->SetBounds(132, 164, 75, 25);
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

void TRecoveryDlg::RadioGroup1Click(TObject*) {
    // Example: choosing the second item (index 1) stores false, so the stored choice becomes the
    // previous verified clock.
    Support.SetRecoverToDef(RadioGroup1->ItemIndex() == 0);
}

void TRecoveryDlg::Button1Click(TObject*) { Close(); }
