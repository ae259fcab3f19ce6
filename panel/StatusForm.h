#pragma once
// TStatusMsgForm, the "Testing..." window: shown while a verification pass lets the test programs
// run; its Cancel button ends the pass's wait early and makes the pass count as cancelled.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class VerifySystem;

class TStatusMsgForm : public TForm {
public:
    explicit TStatusMsgForm(TComponent* Owner);

    TPanel* Panel1;
    TLabel* Label1;
    TLabel* Label2;
    TButton* BtnCancel;

    VerifySystem* VerifyThread = nullptr;

    void BtnCancelClick(TObject* Sender);
};
