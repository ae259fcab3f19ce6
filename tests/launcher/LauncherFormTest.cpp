// The launcher's form and exit watcher in process: what a launcher's start makes of a request to
// end that was made before it, and what its end leaves behind for the next launcher.
#include <gtest/gtest.h>
#include <windows.h>

#include "classlib/Application.h"
#include "launcher/CheckThread.h"
#include "launcher/Unit1.h"
#include "tests/support/CloseTarget.h"
#include "tests/support/ServeMessages.h"

namespace {

const char kEventName[] = "QvTrayiconSharedEvent";

TEST(CheckThread, ARequestMadeBeforeItsStartIsNoneToIt) {
    for (bool request : {true, false}) {
        SCOPED_TRACE(request ? "a request" : "the stop");
        ExpectEarlierRequestIsNone<CheckThread>(kEventName, request);
    }
}

// The launcher ends through its menu's Exit or through the event that another program sets (one
// that holds the event and may set it again later); once the form is gone the event is clear, so
// that the next launcher is not ended by it.
TEST(Launcher, TheEndLeavesTheEventClear) {
    for (bool exitItem : {true, false}) {
        SCOPED_TRACE(exitItem ? "the menu's Exit" : "the event set by another program");
        HANDLE other = CreateEventA(nullptr, FALSE, FALSE, kEventName);
        ASSERT_NE(other, nullptr);
        auto* form = new TForm1(Application);  // not started: no icon, no launch
        const int& closes = CountCloseQueries(form);
        if (exitItem) form->Exit1Click(form->Exit1);
        else SetEvent(other);
        ServeUntil([&] { return closes > 0; }, 10000);
        EXPECT_EQ(closes, 1);
        delete form;
        EXPECT_EQ(WaitForSingleObject(other, 0), static_cast<DWORD>(WAIT_TIMEOUT))
            << "the end left the event set";
        CloseHandle(other);
    }
}

// Wakes the watcher through its named event when it has not ended within the bound, so that a
// form that would wait for it for ever fails the test instead of hanging it.
struct Rescue {
    HANDLE Watcher;
    bool Woke = false;
};

DWORD WINAPI RescueWatcher(void* Param) {
    auto* rescue = static_cast<Rescue*>(Param);
    if (WaitForSingleObject(rescue->Watcher, 30000) == WAIT_OBJECT_0) return 0;
    rescue->Woke = true;
    HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, kEventName);
    SetEvent(event);
    CloseHandle(event);
    return 0;
}

// A form whose close query never ran (a start that failed) still ends its watcher as it goes.
TEST(Launcher, AFormThatWasNeverClosedEndsItsWatcher) {
    auto* form = new TForm1(Application);
    Rescue rescue;
    DuplicateHandle(GetCurrentProcess(), form->Checker->Handle(), GetCurrentProcess(),
                    &rescue.Watcher, SYNCHRONIZE, FALSE, 0);
    HANDLE rescuer = CreateThread(nullptr, 0, RescueWatcher, &rescue, 0, nullptr);
    delete form;
    WaitForSingleObject(rescuer, INFINITE);
    CloseHandle(rescuer);
    CloseHandle(rescue.Watcher);
    EXPECT_FALSE(rescue.Woke) << "the form waited for a watcher that nothing stopped";
}

}  // namespace
