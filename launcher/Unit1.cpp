#include "launcher/Unit1.h"

#include <shellapi.h>

#include "classlib/TrayIcon.h"
#include "launcher/CheckThread.h"
#include "resources/ResourceIds.h"

TForm1* Form1 = nullptr;

namespace {

const char kTip[] = "Tachyra Utility";
const DWORD kFirstLaunchDelayMs = 1000;  // the icon shows a moment before the utility comes up

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner, "TForm1") {
    SetCaption("Form1");
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };

    PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
    LanuchUtility1 = PopupMenu1->Add("LanuchUtility1", "Lanuch Utility",
                                     [this](TObject* s) { LanuchUtility1Click(s); });
    N1 = PopupMenu1->Add("N1", "-");
    Exit1 = PopupMenu1->Add("Exit1", "Exit", [this](TObject* s) { Exit1Click(s); });

    Checker = new CheckThread(Handle(), false);
}

TForm1::~TForm1() {
    DoDestroy();      // the icon goes while the window is still there
    Checker->Stop();  // already stopped by the close query, unless the start failed
    Checker->WaitFor();
    delete Checker;
}

void TForm1::FormCreate(TObject*) {
    NotifyMessage = RegisterWindowMessageA("QvTrayIconNotify");
    AddTrayIcon();
    Sleep(kFirstLaunchDelayMs);
    LaunchUtility();
}

void TForm1::FormDestroy(TObject*) { RemoveTrayIcon(); }

void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
    // Every close passes here: a watcher that still waits wakes and posts nothing.
    Checker->Stop();
    CanClose = true;
}

void TForm1::LanuchUtility1Click(TObject*) { LaunchUtility(); }

void TForm1::Exit1Click(TObject*) {
    // Without the event no watcher can answer it, so Exit closes the launcher itself.
    if (Checker->ExitEvent) SetEvent(Checker->ExitEvent);
    else Close();
}

void TForm1::AddTrayIcon() {
    TNotifyIconData data = NotifyIconRecord(Handle(), 0);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = NotifyMessage;
    data.hIcon = LoadIconA(GetModuleHandleA(nullptr), QV_ICON_MAIN);
    SetNotifyIconTip(data, kTip);
    ShellNotifyIcon(NIM_ADD, data);  // without an icon the named event still ends the launcher
}

void TForm1::RemoveTrayIcon() {
    TNotifyIconData data = NotifyIconRecord(Handle(), 0);
    ShellNotifyIcon(NIM_DELETE, data);
}

void TForm1::LaunchUtility() {
    // Relative to the launcher's working directory; a running utility is not looked for, since a
    // second one ends by itself.
    HINSTANCE result =
        ShellExecuteA(nullptr, "open", ".\\QvPanel.exe", nullptr, ".", SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32) ShowMessage("Fail to launch Tachyra utility!");
}

LRESULT TForm1::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Until FormCreate has registered it the id is 0, which is WM_NULL.
    if (NotifyMessage == 0 || Msg != NotifyMessage) return TForm::WndProc(Msg, WParam, LParam);
    switch (LOWORD(LParam)) {
    case WM_LBUTTONUP: LaunchUtility(); break;
    case WM_RBUTTONUP: {
        POINT at;
        GetCursorPos(&at);
        PopupMenu1->PopupComponent = this;
        SetForegroundWindow(Handle());
        PopupMenu1->Popup(at.x, at.y);
        break;
    }
    default: break;
    }
    return 0;
}
