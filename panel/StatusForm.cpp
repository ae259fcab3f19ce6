/*
 * Builds the "Testing..." window that a verification pass shows on the main thread while its test
 * programs run. The pass stores itself in VerifyThread right after creating the window. Cancel
 * then only raises that pass's Cancelled flag, which the pass checks after each one-second wait
 * step; the window itself stays until the pass deletes it.
 */
#include "panel/StatusForm.h"

#include "panel/VerifySysThread.h"

TStatusMsgForm::TStatusMsgForm(TComponent* Owner) : TForm(Owner, "TStatusMsgForm") {
    // No border icons: the window goes only when the pass has closed the test programs.
    SetBorderStyle(bsSizeable);
    SetBorderIcons(0);
    SetFormStyle(fsStayOnTop);
    SetPosition(poDesktopCenter);
    SetCaption("Testing...");
    SetBounds(0, 0, 310, 227);

    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");
    Panel1->SetBounds(8, 8, 285, 129);

    Label1 = new TLabel(Panel1, "Label1");
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Label1->SetTransparent(true);
    Label1->SetBounds(1, 1, 283, 56);
    Label1->SetFont("MS Sans Serif", 13, true, clWindowText);
    Label1->SetCaption("Please do not do any action to interfere the testing procedure.");

    Label2 = new TLabel(Panel1, "Label2");
    Label2->SetAutoSize(false);
    Label2->SetWordWrap(true);
    Label2->SetBounds(1, 57, 283, 71);
    Label2->SetFont("MS Sans Serif", 11, true, clRed);
    Label2->SetCaption(
        "[Note] If system fails when testing, utility will automatically reboot system. The reboot "
        "procedure may "
        "take several minutes.");

    BtnCancel = new TButton(this, "BtnCancel");
    BtnCancel->SetBounds(111, 152, 81, 33);
    BtnCancel->SetCaption("&Cancel");
    // Being both the default and the cancel button, Enter and Escape each click Cancel as well.
    BtnCancel->SetDefault(true);
    BtnCancel->SetCancel(true);
    BtnCancel->OnClick = [this](TObject* s) { BtnCancelClick(s); };
}

void TStatusMsgForm::BtnCancelClick(TObject*) {
    // VerifyThread stays null until the pass that made the window sets it, so a click before then
    // does nothing.
    if (VerifyThread) VerifyThread->Cancelled = true;
}
