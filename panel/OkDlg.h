#pragma once
// TOKBottomDlg: the modal OK/Cancel warning. The caller creates one per use, gives it its caption
// and its lines, shows it modally and acts only on the OK result.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TOKBottomDlg : public TForm {
public:
    explicit TOKBottomDlg(TComponent* Owner);

    TPanel* Panel1;
    TMemo* Memo1;
    TButton* OKBtn;
    TButton* CancelBtn;
};
