// The end of the session as Wine's session end brings it: the query, and then the end, sent to
// every top-level window of the program at once, the answers taken as they come. The program must
// answer every one of them, have made its main form's close by the last answer, and end by itself
// afterwards. Its close query may stop a worker with a wait (as the utility stops its monitor
// thread), or put the close off until a worker has wound down (as a verification does): that
// worker's calls to the main thread are then served by the session's own wait, which nothing else
// serves, and the close it then makes is the one that ends the program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/Thread.h"
#include "tests/support/SessionEnd.h"

namespace {

// A process that ends inside an answer would end this test with the runner's success: it fails.
std::atomic<bool> InSession{false};
void EndedInSession() {
    if (InSession) {
        std::fprintf(stderr, "the process ended inside its answer to the session's end\n");
        std::fflush(nullptr);
        _exit(2);
    }
}

// Calls the main thread over and over, as the utility's monitor thread does.
class Caller : public TThread {
public:
    explicit Caller(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

protected:
    void Execute() override {
        while (!Terminated()) {
            Synchronize([] {});
            Rest(2);
        }
    }
};

// Runs until asked to wind down, then makes its wind-down's calls to the main thread, the last of
// which asks for the close again, as a verification's end does.
class Winding : public TThread {
public:
    static constexpr int WindDownCalls = 5;
    Winding(HWND Form, TCreateSuspended CreateSuspended) : TThread(CreateSuspended), Form(Form) {}
    std::atomic<int> Served{0};

protected:
    void Execute() override {
        while (Rest(INFINITE)) {
        }
        for (int i = 0; i < WindDownCalls; ++i) Synchronize([this] { ++Served; });
        Synchronize([this] { PostMessageA(Form, WM_CLOSE, 0, 0); });
    }

private:
    HWND Form;
};

class TSessionForm : public TForm {
public:
    explicit TSessionForm(TComponent* Owner) : TForm(Owner, "TSessionForm") {
        // The wait serves what is queued for the main thread: it runs once, before the worker winds
        // down, so that the session's own wait alone serves the wind-down's calls.
        OnCloseQuery = [this](TObject*, bool& CanClose) {
            if (!Monitor->Finished()) {
                Monitor->Terminate();
                Monitor->WaitFor();
            }
            CanClose = Wind->Finished();
            if (CanClose) ++ClosesAllowed;
            else Wind->Terminate();
        };
    }

    Caller* Monitor = nullptr;
    Winding* Wind = nullptr;
    std::atomic<int> ClosesAllowed{0};
};
TSessionForm* SessionForm = nullptr;

TEST(SessionEnd, EveryWindowAnswersTheCloseIsMadeWithinAndTheProgramEnds) {
    Application->Initialize();
    Application->ShowMainForm = false;
    Application->CreateForm(SessionForm);
    SessionForm->Monitor = new Caller(false);
    SessionForm->Wind = new Winding(SessionForm->Handle(), false);

    SessionEnd session;
    int closesAtLastAnswer = -1, servedAtLastAnswer = -1;
    session.AtLastAnswer = [&] {
        closesAtLastAnswer = SessionForm->ClosesAllowed;
        servedAtLastAnswer = SessionForm->Wind->Served;
    };
    std::atexit(EndedInSession);
    InSession = true;
    session.Start();
    Application->Run();
    const bool systemDone = session.Finish();
    InSession = false;

    ASSERT_TRUE(systemDone);
    EXPECT_GE(session.Windows.size(), 2u);  // the main form and the forms' owner at least
    EXPECT_TRUE(session.QueryAnswered);
    EXPECT_TRUE(session.Held);
    EXPECT_TRUE(session.EndAnswered)
        << session.Answers << " of " << session.Windows.size() << " windows answered";
    EXPECT_EQ(servedAtLastAnswer, Winding::WindDownCalls)
        << "the worker's calls were not served while the close was put off";
    EXPECT_GE(closesAtLastAnswer, 1) << "the close was not made within the answers";
    EXPECT_TRUE(session.RunEndedByItself);
    SessionForm->Wind->WaitFor();
    delete SessionForm->Wind;
    delete SessionForm->Monitor;
}

}  // namespace
