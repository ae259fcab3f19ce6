#pragma once
// TOverClkMsgForm: the notice the main window shows the first time the Over Clock panel opens
// (again after the panel's Reset): manual steps are kept only after a passed verification.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TOverClkMsgForm : public TForm {
public:
    explicit TOverClkMsgForm(TComponent* Owner);

    TLabel* Label1;
    TImage* imgDecrMoreUp;
    TImage* imgDecrUp;
    TImage* imgIncrUp;
    TImage* imgIncrMoreUp;
    TLabel* Label2;
    TImage* imgVerifyUp;
    TLabel* Label3;
    TLabel* Label4;
    TButton* Button1;

    void Button1Click(TObject* Sender);

private:
    TLabel* Text(const char* Name, int Left, int Top, int Width, int Height, const char* Caption);
    TImage* Picture(const char* Name, int Left, int Top, int Width, int Height, int Id);
};
