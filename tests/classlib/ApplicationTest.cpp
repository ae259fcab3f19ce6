// The application object: forms and the message loop, the exception box, the screen cursor, and the
// order of static construction and destruction around the manager's place.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "classlib/Application.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Format.h"
#include "classlib/InitOrder.h"
#include "classlib/Thread.h"

namespace {

// --- forms and the loop ------------------------------------------------------------------------

class FakeForm;
FakeForm* FirstForm = nullptr;
FakeForm* SecondForm = nullptr;
int Shows = 0;

class FakeForm : public TComponent {
public:
    explicit FakeForm(TComponent* Owner)
        : TComponent(Owner), GlobalWasSet(FirstForm == this || SecondForm == this) {}
    void DoCreate() { CreatedBeforeMain = Application->MainForm() != this; }
    void Show() {
        ++Shows;
        Application->Terminate();  // as the main form's closing does
    }
    bool GlobalWasSet;
    bool CreatedBeforeMain =
        false;  // OnCreate comes after the constructor, before it is the main form
};

TEST(TApplication, FirstFormIsTheMainFormAndRunEndsOnTerminate) {
    Application->Initialize();
    Application->CreateForm(FirstForm);
    Application->CreateForm(SecondForm);
    EXPECT_EQ(Application->MainForm(), FirstForm);
    EXPECT_TRUE(FirstForm->GlobalWasSet);
    EXPECT_TRUE(SecondForm->GlobalWasSet);
    EXPECT_TRUE(FirstForm->CreatedBeforeMain);
    EXPECT_TRUE(SecondForm->CreatedBeforeMain);
    EXPECT_EQ(FirstForm->Owner(), Application);
    Application->Run();
    EXPECT_EQ(Shows, 1);
    EXPECT_TRUE(Application->Terminated());
}

// --- the exception box -------------------------------------------------------------------------

BOOL CALLBACK CollectStaticText(HWND Child, LPARAM Param) {
    char cls[32] = {}, text[256] = {};
    GetClassNameA(Child, cls, sizeof(cls));
    GetWindowTextA(Child, text, sizeof(text));
    if (lstrcmpiA(cls, "Static") == 0 && text[0]) *reinterpret_cast<std::string*>(Param) += text;
    return TRUE;
}

// Waits for the box titled "QvAppTest" to show, reads its text and presses OK.
DWORD WINAPI ReadAndDismissBox(void* Text) {
    HWND box = nullptr;
    for (int i = 0; i < 1000; ++i, Sleep(5))  // found once it shows, its controls made
        if ((box = FindWindowA(nullptr, "QvAppTest")) && IsWindowVisible(box)) break;
    if (!box) return 1;
    EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(Text));
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
}

std::string TextOfBoxShownBy(const std::function<void()>& Show) {
    std::string text;
    HANDLE reader = CreateThread(nullptr, 0, ReadAndDismissBox, &text, 0, nullptr);
    Show();
    WaitForSingleObject(reader, INFINITE);
    CloseHandle(reader);
    return text;
}

TEST(TApplication, ShowExceptionAddsAFullStopAndBlanksForeignExceptions) {
    EXPECT_EQ(Application->Title, "classlib_application_test");  // until the program names itself
    Application->Title = "QvAppTest";
    EXPECT_EQ(TextOfBoxShownBy([] {
                  try {
                      throw EConvertError("'abc' is not a valid integer value");
                  } catch (...) {
                      Application->ShowException(std::current_exception());
                  }
              }),
              "'abc' is not a valid integer value.");
    EXPECT_EQ(TextOfBoxShownBy([] {
                  try {
                      throw std::runtime_error("not ours");
                  } catch (...) {
                      Application->ShowException(std::current_exception());
                  }
              }),
              "");
}

TEST(TScreen, CursorIsAppliedAtOnce) {
    Screen->Cursor = crHourGlass;
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    Screen->Cursor = crDefault;
    EXPECT_EQ(static_cast<TCursor>(Screen->Cursor), crDefault);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

// A button's cursor reaches the screen when it is set, not at the next WM_SETCURSOR: the work
// that follows (a clock step) blocks the main thread, which then answers none.
TEST(TControl, CursorIsShownAtOnceWhileThePointerIsOverTheControl) {
    TForm form(Application, "TCursorTestForm");
    form.SetBounds(200, 200, 200, 150);
    auto* button = new TPanel(&form, "Button");
    button->SetBounds(20, 20, 80, 40);
    form.Show();
    Application->ProcessMessages();
    RECT box;
    GetWindowRect(button->Handle(), &box);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    struct Step {
        const char* what;
        bool over;       // the pointer over the button
        bool enabled;    // the button, before the cursor is set
        TCursor screen;  // Screen->Cursor
        TCursor set;
        HCURSOR shown;
    } steps[] = {
        {"the hourglass of a busy button", true, true, crDefault, crHourGlass, wait},
        {"back to the hand while it is still disabled", true, false, crDefault, crHandPoint, hand},
        {"the default is the arrow", true, true, crDefault, crDefault, arrow},
        {"the screen's cursor has the last word", true, true, crHourGlass, crHandPoint, wait},
        {"the pointer elsewhere: the screen keeps its cursor", false, true, crDefault, crHourGlass,
         arrow},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SetCursorPos(s.over ? box.left + 10 : box.right + 40, box.top + 10);
        button->SetEnabled(s.enabled);
        Screen->Cursor = s.screen;
        ::SetCursor(arrow);
        button->SetCursor(s.set);
        EXPECT_EQ(GetCursor(), s.shown);
        EXPECT_EQ(button->Cursor(), s.set);
        Screen->Cursor = crDefault;
    }
}

// --- static order --------------------------------------------------------------------------------

// Ends the process with a failure code: these checks run after the test runner has returned.
void Require(bool Condition, int Code) {
    if (!Condition) {
        std::fflush(nullptr);
        _exit(Code);
    }
}

class Synchronizer : public TThread {
public:
    explicit Synchronizer(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}
    bool Served = false;

protected:
    void Execute() override {
        ::Sleep(20);
        Synchronize([this] { Served = IsMainThread(); });
    }
};

// Stands where the manager stands: built after the class library, destroyed before it, and its
// destruction still waits for a thread that synchronises with the main thread.
struct ManagerPlace {
    ManagerPlace()
        : LibraryReady(Application->Handle() != nullptr && IsMainThread() &&
                       DecimalSeparator != 0) {}
    ~ManagerPlace() {
        Synchronizer t(false);
        t.WaitFor();
        Require(t.Served, 3);
    }
    bool LibraryReady;
};
ManagerPlace Manager __attribute__((init_priority(QV_INIT_SUPPORT)));

// A form of the application whose destruction, the last of all, waits for such a thread too.
class WaitingForm : public TComponent {
public:
    explicit WaitingForm(TComponent* Owner) : TComponent(Owner) {}
    void Show() {}
    ~WaitingForm() override {
        Synchronizer t(false);
        t.WaitFor();
        Require(t.Served, 4);
    }
};
WaitingForm* LastForm = nullptr;

TEST(StaticOrder, ClassLibraryComesBeforeTheManagerAndGoesAfterIt) {
    EXPECT_TRUE(Manager.LibraryReady);
    Application->CreateForm(LastForm);  // checked at exit, see above
}

}  // namespace
