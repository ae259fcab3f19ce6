#pragma once
// The application object, the screen's cursor and the simple message boxes.
#include <windows.h>

#include <exception>
#include <functional>
#include <new>

#include "classlib/AnsiString.h"
#include "classlib/Component.h"

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;  // deletes the forms it created, after everything else has ended

    void Initialize();
    AnsiString Title;  // the caption of ShowMessage and ShowException; the program's name at first
    bool ShowMainForm = true;
    // The hidden window of the main thread (it never shows).
    HWND Handle() const;

    // Creates a form owned by the application: T needs a constructor T(TComponent* Owner) and,
    // for the first form, which becomes the main form, a Show() that Run calls. Reference is set
    // before the constructor runs, so the form's global is valid during its construction. After
    // the constructor, T::DoCreate() is called when T has one (the form's OnCreate).
    template <class T>
    void CreateForm(T*& Reference);
    TComponent* MainForm() const { return FMainForm; }

    // Shows the main form (unless ShowMainForm is false) and runs the message loop until it
    // takes WM_QUIT, which Terminate posts (the forms library calls it when the main form closes).
    void Run();
    void Terminate();                                // from any thread
    bool Terminated() const { return FTerminated; }  // WM_QUIT has been taken
    // Dispatches the messages waiting now, then returns.
    void ProcessMessages();
    // Seen by Run and ProcessMessages before dispatch; set Handled to drop the message.
    std::function<void(MSG& Msg, bool& Handled)> OnMessage;

    // (windows.h makes this MessageBoxA, in the declaration and at every call alike.)
    // Task-modal: disables this thread's enabled top-level windows while the box is shown and
    // re-enables exactly those. Answers the box's result (IDOK, ...).
    int MessageBox(const AnsiString& Text, const AnsiString& Caption, UINT Flags = MB_OK);
    // Ends the message boxes that this thread shows now, as their Esc would (IDCANCEL), for a
    // program that is to end and must not wait for someone to answer them first.
    void CloseMessageBoxes();
    // Caption Title, the message with a full stop added when it has none; null shows an empty one.
    void ShowException(const Exception* E);
    // As above for a caught exception: one of another class shows an empty message.
    void ShowException(std::exception_ptr E);

private:
    void SetMainForm(TComponent* Form, std::function<void()> Show);
    bool HandleMessage(MSG& Msg);

    TComponent* FMainForm = nullptr;
    std::function<void()> ShowMain;
    bool FTerminated = false;
};

extern TApplication* Application;

namespace classlib_detail {
template <class T>
auto DoCreate(T* Form, int) -> decltype(Form->DoCreate(), void()) {
    Form->DoCreate();
}
template <class T>
void DoCreate(T*, long) {}
}  // namespace classlib_detail

template <class T>
void TApplication::CreateForm(T*& Reference) {
    void* memory = ::operator new(sizeof(T));
    Reference = static_cast<T*>(memory);
    T* form;
    try {
        form = new (memory) T(this);
    } catch (...) {
        Reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    classlib_detail::DoCreate(form, 0);
    if (!FMainForm) SetMainForm(form, [form] { form->Show(); });
}

// The simple box: text, caption Application->Title, an OK button.
void ShowMessage(const AnsiString& Text);

// Cursor identities.
typedef int TCursor;
enum : TCursor {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crHourGlass = -11,
    crAppStart = -19,
    crHandPoint = -21,
};
// The system cursor of a cursor identity (crDefault gives the arrow, crNone null).
HCURSOR CursorHandle(TCursor Cursor);

class TScreen {
public:
    // Screen->Cursor = crHourGlass shows the hourglass at once, also while the main thread then
    // blocks; crDefault gives the window under the pointer its own cursor back. Forms that handle
    // WM_SETCURSOR show Screen->Cursor instead of their own while it is not crDefault.
    class TCursorProperty {
    public:
        TCursorProperty& operator=(TCursor Value);
        operator TCursor() const { return Value; }

    private:
        TCursor Value = crDefault;
    };
    TCursorProperty Cursor;
};

extern TScreen* Screen;
