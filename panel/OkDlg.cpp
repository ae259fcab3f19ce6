/*
 * Builds the OK/Cancel dialog: a lowered panel holding a read-only, vertically scrolling memo for
 * the caller's lines, and two buttons under it. Enter presses OK and Esc presses Cancel.
 */
#include "panel/OkDlg.h"

TOKBottomDlg::TOKBottomDlg(TComponent* Owner) : TForm(Owner, "TOKBottomDlg") {
    SetBorderStyle(bsDialog);
    SetCaption("");
    SetClientSize(370, 227);
    SetFont("MS Sans Serif", 13, false, clWindowText);
    SetPosition(poOwnerFormCenter);

    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetBounds(8, 8, 353, 169);

    Memo1 = new TMemo(Panel1, "Memo1");
    Memo1->SetAlign(alClient);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    Memo1->SetColor(clInfoBk);
    Memo1->SetFont("MS Sans Serif", 11, true, clInfoText);

    OKBtn = new TButton(this, "OKBtn");
    OKBtn->SetCaption("OK");
    OKBtn->SetBounds(111, 189, 75, 25);
    OKBtn->SetDefault(true);
    // Setting ModalResult is what ends ShowModal with this result, so neither button needs a click
    // handler.
    OKBtn->ModalResult = mrOk;

    CancelBtn = new TButton(this, "CancelBtn");
    CancelBtn->SetCaption("Cancel");
    CancelBtn->SetBounds(191, 189, 75, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->ModalResult = mrCancel;
}
