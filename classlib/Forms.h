#pragma once
// Forms: top-level windows whose window class is the form's class name (TMainForm, ...), all
// owned by one hidden application window (never by each other, so any form may lie behind any
// other). When the session ends (logoff, shutdown) the main form is closed as by Close within the
// answer to the system, which may end the process once every window has answered; the program
// then ends as after any close of its main form, its loop answering its other windows first.
#include <windows.h>

#include <functional>
#include <vector>

#include "classlib/Controls.h"

class TButton;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
using TBorderIcons = unsigned;
const TBorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4;
enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
const TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT,
                   mrRetry = IDRETRY, mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The hidden top-level window that owns every form.
HWND FormOwnerWindow();

class TForm : public TWinControl {
public:
    // ClassName is the form's class name, which becomes its window class. The window is made
    // at once, hidden, at (0, 0) with a size of 320 x 240 until the design sets its own.
    TForm(TComponent* Owner, const char* ClassName);
    ~TForm() override;

    void SetBorderStyle(TFormBorderStyle Value);
    TFormBorderStyle BorderStyle() const { return Border; }
    void SetBorderIcons(TBorderIcons Value);
    void SetFormStyle(TFormStyle Value);
    void SetPosition(TPosition Value) { Placement = Value; }

    int ClientWidth() const;
    int ClientHeight() const;
    // The outer size follows from the frame; it is kept when the frame changes later.
    void SetClientSize(int Width, int Height);

    // Making a form visible runs OnShow first; a disabled form is shown without activation.
    void SetVisible(bool Value) override;
    void SetEnabled(bool Value) override;
    void Show();  // visible and in front
    void Hide() { SetVisible(false); }
    // Asks OnCloseQuery, then OnClose (caHide by default); the main form's close ends the
    // application's message loop. A modal form only gets its ModalResult set to mrCancel.
    void Close();
    bool CloseQuery();
    // A close that the form may refuse: its close query, then OnClose; true when it may close.
    bool AllowClose();
    // Shows the form with every other window of the thread disabled and runs messages until
    // ModalResult is set (by a button, Close or the code) and the close is allowed.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return Result; }
    void SetModalResult(TModalResult Value) { Result = Value; }
    bool Modal() const { return InModal; }

    TNotifyEvent OnCreate;  // by Application->CreateForm after the form's constructor, or DoCreate
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnDestroy;  // once, by DoDestroy, at the latest in ~TForm
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    void DoCreate();
    // A form whose OnDestroy handler needs the form's own members calls this first in its
    // destructor; ~TForm calls it for the others.
    void DoDestroy();

    // Enter presses the focused button, or else the default one; Esc presses the cancel button.
    bool DialogKey(int Key);
    bool HandlesDialogKey(int Key) const;
    void ControlFocused(TControl* Control);
    void ControlGone(TControl* Control);
    TControl* ActiveControl() const { return Active; }
    void SetDefaultButton(TButton* Button, bool On);
    void SetCancelButton(TButton* Button, bool On);

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    bool CloseWith(TCloseAction& Action);
    void ApplyFrame();
    void ApplyPlacement();
    void FocusFirst();
    bool CloseModal();

    TFormBorderStyle Border = bsSizeable;
    TBorderIcons Icons = biSystemMenu | biMinimize | biMaximize;
    TFormStyle Style = fsNormal;
    TPosition Placement = poDesigned;
    int WantedClientWidth = -1, WantedClientHeight = -1;
    bool Placed = false;
    bool Created = false;
    bool Destroyed = false;
    bool InModal = false;
    TModalResult Result = mrNone;
    TControl* Active = nullptr;
    TButton* DefaultBtn = nullptr;
    TButton* CancelBtn = nullptr;
};
