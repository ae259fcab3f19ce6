#pragma once
// The launcher's form: never shown; its window owns the notification-area icon, takes the icon's
// mouse messages and shows the icon's menu.
#include <windows.h>

#include "classlib/Forms.h"
#include "classlib/Menus.h"

class CheckThread;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);
    ~TForm1() override;

    TPopupMenu* PopupMenu1;
    TMenuItem* LanuchUtility1;
    TMenuItem* N1;
    TMenuItem* Exit1;

    CheckThread* Checker;
    UINT NotifyMessage = 0;  // the icon's callback message, registered by FormCreate

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void LanuchUtility1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);

    void AddTrayIcon();
    void RemoveTrayIcon();
    void LaunchUtility();

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};

extern TForm1* Form1;
