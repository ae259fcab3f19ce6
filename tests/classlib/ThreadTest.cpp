// Threads: when a body starts, the main-thread synchronisation (inside a modal box, inside WaitFor,
// with exceptions), exceptions in bodies, destruction, free-on-terminate, the pause point and the
// rest.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "classlib/Application.h"
#include "classlib/Precision.h"
#include "classlib/Thread.h"

namespace {

// Polls until Condition holds or about two seconds have passed.
template <class F>
bool Eventually(F Condition) {
    // 400 polls of 5 ms make about two seconds. The check after the loop gives a condition that
    // came true during the last sleep its chance.
    for (int i = 0; i < 400; ++i) {
        if (Condition()) return true;
        ::Sleep(5);
    }
    return Condition();
}

// A thread whose body is a function, for the cases that need no class of their own.
class BodyThread : public TThread {
public:
    // Any callable is accepted and kept as a function of the thread itself. This lets the body
    // reach the protected members made public below.
    template <class F>
    BodyThread(TCreateSuspended CreateSuspended, F Body) : TThread(CreateSuspended), Body(Body) {}
    using TThread::PausePoint;
    using TThread::Rest;
    using TThread::Synchronize;

protected:
    void Execute() override { Body(*this); }

private:
    std::function<void(BodyThread&)> Body;
};

// --- start of the body -----------------------------------------------------------------------

// A third in extended precision: 64 mantissa bits, which a thread left at Windows' 53-bit default
// rounds away.
long double ExtendedThird() {
    // volatile keeps the division out of compile-time folding, so it runs under the calling
    // thread's control word.
    volatile long double one = 1, three = 3;
    return one / three;
}

TEST(TThreadStart, BodyComputesInTheMainThreadsExtendedPrecision) {
    long double onMain = ExtendedThird();
    // Precondition: the main thread's third must differ from its rounding to double, or the test
    // could not tell 64 bits from 53.
    ASSERT_NE(onMain, static_cast<long double>(static_cast<double>(onMain)));
    long double onWorker = 0;
    unsigned short workerWord = 0;
    BodyThread t(false, [&](BodyThread&) {
        onWorker = ExtendedThird();
        workerWord = CurrentControlWord();
    });
    t.WaitFor();
    EXPECT_EQ(onWorker, onMain);
    // Both the worker and the main thread must be left at the extended control word.
    EXPECT_EQ(workerWord, ExtendedControlWord);
    EXPECT_EQ(CurrentControlWord(), ExtendedControlWord);
}

class SlowBase : public TThread {
public:
    explicit SlowBase(const TCreateSuspended& CreateSuspended) : TThread(CreateSuspended) {}
    std::atomic<bool> SawConstructed{false};
    std::atomic<bool> Constructed{false};

protected:
    void Execute() override {
        // Records whether the most-derived constructor had finished when the body began. The 42 is
        // what WaitFor answers in the test below.
        SawConstructed = Constructed.load();
        ReturnValue = 42;
    }
};

// Two levels, the most-derived constructor slow: the body must still wait for its end.
class SlowThread : public SlowBase {
public:
    explicit SlowThread(TCreateSuspended CreateSuspended) : SlowBase(CreateSuspended) {
        // The priority is set and 100 ms pass before Constructed is set, so a body started at base
        // construction would read false.
        SetPriority(tpHigher);
        ::Sleep(100);
        Constructed = true;
    }
};

TEST(TThreadStart, BodyWaitsForTheMostDerivedConstructor) {
    SlowThread* t = new SlowThread(false);
    EXPECT_EQ(t->GetPriority(), tpHigher);
    EXPECT_EQ(t->WaitFor(), 42);
    EXPECT_TRUE(t->SawConstructed);
    delete t;
}

TEST(TThreadStart, SuspendedThreadRunsOnlyAfterResume) {
    std::atomic<int> runs{0};
    BodyThread t(true, [&](BodyThread&) { ++runs; });
    ::Sleep(50);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(t.Suspended());
    t.Resume();
    t.WaitFor();
    EXPECT_EQ(runs, 1);
}

// --- synchronisation ---------------------------------------------------------------------------

const char BoxTitle[] = "QvClasslibSyncBox";

// Hidden, because each visible window costs Wine seconds to withdraw on a display without a
// manager.
HWND MakeTopLevel(const char* Title, bool Enabled) {
    // Created without WS_VISIBLE, so the window is never shown.
    HWND w = CreateWindowExA(0, "STATIC", Title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 60, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    EnableWindow(w, Enabled);
    return w;
}

TEST(Synchronize, IsServedInsideAModalMessageBox) {
    HWND enabled = MakeTopLevel("QvEnabledWindow", true);
    HWND disabled = MakeTopLevel("QvDisabledWindow", false);
    struct Seen {
        bool onMain = false, boxShown = false, enabledDisabled = false, disabledStays = false;
    } seen;
    BodyThread worker(false, [&](BodyThread& self) {
        // The main thread is inside the modal box here, so each check records its state as seen
        // from within the box.
        self.Synchronize([&] {
            seen.onMain = IsMainThread();
            seen.boxShown = FindWindowA(nullptr, BoxTitle) != nullptr;
            seen.enabledDisabled = !IsWindowEnabled(enabled);
            seen.disabledStays = !IsWindowEnabled(disabled);
        });
        HWND box = nullptr;
        // Once the synchronised call has returned, the worker closes the box with an OK click,
        // which ends MessageBox on the main thread.
        Eventually([&] { return (box = FindWindowA(nullptr, BoxTitle)) != nullptr; });
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    int answer = Application->MessageBox("waiting for a worker", BoxTitle, MB_OK);
    worker.WaitFor();
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(seen.onMain);
    EXPECT_TRUE(seen.boxShown);
    EXPECT_TRUE(seen.enabledDisabled);
    EXPECT_TRUE(seen.disabledStays);
    // The box disables the enabled top-level window and restores it afterwards, but it does not
    // enable the window that was disabled before.
    EXPECT_TRUE(IsWindowEnabled(enabled));    // re-enabled
    EXPECT_FALSE(IsWindowEnabled(disabled));  // left as it was
    DestroyWindow(enabled);
    DestroyWindow(disabled);
}

std::atomic<int> Dispatched{0};

LRESULT CALLBACK CountingProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_USER + 7) ++Dispatched;
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

TEST(Synchronize, IsServedWhileTheMainThreadWaitsAndNothingElseIsDispatched) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvCountingWindow";
    RegisterClassA(&wc);
    HWND counter = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wc.hInstance, nullptr);
    // Posted before the worker starts, so it waits in the queue all the while WaitFor serves the
    // 20 calls.
    PostMessageA(counter, WM_USER + 7, 0, 0);
    int calls = 0;
    bool allOnMain = true;
    BodyThread worker(false, [&](BodyThread& self) {
        for (int i = 0; i < 20; ++i)
            self.Synchronize([&] {
                ++calls;
                allOnMain = allOnMain && IsMainThread();
            });
    });
    worker.WaitFor();
    EXPECT_EQ(calls, 20);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(Dispatched, 0);
    MSG msg;
    // The message is still there, so WaitFor served the calls without dispatching the rest of the
    // queue.
    EXPECT_TRUE(PeekMessageA(&msg, counter, WM_USER + 7, WM_USER + 7, PM_REMOVE));  // still queued
    DestroyWindow(counter);
}

TEST(Synchronize, PassesTheMethodsExceptionBackToTheCaller) {
    AnsiString caught;
    bool typeKept = false;
    BodyThread worker(false, [&](BodyThread& self) {
        try {
            // The exception is raised on the main thread and rethrown in the worker with its type
            // and message. The second call below shows the same for a standard exception.
            self.Synchronize([] { throw EConvertError("'x' is not a valid integer value"); });
        } catch (const EConvertError& e) {
            caught = e.Message;
        }
        try {
            self.Synchronize([] { throw std::runtime_error("other"); });
        } catch (const std::runtime_error&) {
            typeKept = true;
        }
    });
    worker.WaitFor();
    EXPECT_EQ(caught, "'x' is not a valid integer value");
    EXPECT_TRUE(typeKept);
}

TEST(Synchronize, RunsAtOnceOnTheMainThread) {
    int runs = 0;
    // Called from the main thread itself, the method runs at once rather than being queued.
    TThread::Synchronize(nullptr, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

// --- bodies that throw, destruction, free on terminate -----------------------------------------

TEST(TThreadEnd, ExceptionInABodyIsKeptForTheOwner) {
    BodyThread thrower(false, [](BodyThread&) { throw Exception("body failed"); });
    // A thrown int is not an Exception, yet it is still kept as the body's fatal exception.
    BodyThread oddThrower(false, [](BodyThread&) { throw 7; });
    thrower.WaitFor();
    oddThrower.WaitFor();
    ASSERT_TRUE(thrower.FatalException());
    try {
        std::rethrow_exception(thrower.FatalException());
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "body failed");
    }
    EXPECT_TRUE(oddThrower.FatalException());
    EXPECT_TRUE(thrower.Finished());
}

std::atomic<bool> LoopEntered{false}, LoopLeft{false};

// Its body touches nothing of the derived part, which is gone while the base destructor waits.
class LoopingThread : public TThread {
public:
    explicit LoopingThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}

protected:
    void Execute() override {
        // The test deletes the thread only after this is set, so the body is known to be running.
        LoopEntered = true;
        while (!Terminated()) ::Sleep(5);
        ::Sleep(50);  // the destructor must still be waiting here
        // This is set 50 ms after termination, so finding it true once delete returns shows that
        // the destructor waited for the body.
        LoopLeft = true;
    }
};

TEST(TThreadEnd, DeletingARunningThreadTerminatesAndWaits) {
    LoopLeft = false;
    auto* t = new LoopingThread(false);
    ASSERT_TRUE(Eventually([] { return LoopEntered.load(); }));
    delete t;
    EXPECT_TRUE(LoopLeft);
}

TEST(TThreadEnd, DeletingANeverStartedThreadEndsItWithoutItsBody) {
    std::atomic<int> runs{0};
    auto* t = new BodyThread(true, [&](BodyThread&) { ++runs; });
    HANDLE handle;
    // The copy keeps the system thread checkable after delete has closed the object's own handle.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t->Handle(), GetCurrentProcess(), &handle, 0,
                                FALSE, DUPLICATE_SAME_ACCESS));
    delete t;
    // A zero wait succeeds only if the thread had already ended by the time delete returned.
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_OBJECT_0);  // the system thread has ended
    CloseHandle(handle);
    EXPECT_EQ(runs, 0);
}

std::atomic<int> FreedThreads{0};

class SelfFreeingThread : public TThread {
public:
    explicit SelfFreeingThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {
        // Set in the constructor; the test never deletes these objects, and the destructor counts
        // each one the thread frees.
        FreeOnTerminate = true;
    }
    ~SelfFreeingThread() override { ++FreedThreads; }

protected:
    void Execute() override { ::Sleep(20); }
};

TEST(TThreadEnd, FreeOnTerminateDeletesTheObjectWhenTheBodyEnds) {
    FreedThreads = 0;
    // The pointers are dropped, and each object is freed by its own thread when its body ends.
    new SelfFreeingThread(false);
    new SelfFreeingThread(false);
    EXPECT_TRUE(Eventually([] { return FreedThreads == 2; }));
}

// --- the pause point ---------------------------------------------------------------------------

// A worker that runs in rounds of several steps, as the monitor refresh does.
struct Rounds {
    std::atomic<int> begun{0}, completed{0};
    std::atomic<bool> inRound{false};
    void Run(BodyThread& self) {
        // The pause is honoured only between rounds; a false answer ends the loop. One round is
        // four steps of 5 ms, about 20 ms.
        while (self.PausePoint()) {
            inRound = true;
            ++begun;
            for (int step = 0; step < 4; ++step) ::Sleep(5);
            ++completed;
            inRound = false;
        }
    }
};

bool Settles(const Rounds& r) {
    return Eventually([&] {
        // Settled means no new round began in 60 ms, three rounds' length, and none is half done
        // (begun equals completed).
        int before = r.begun;
        ::Sleep(60);
        return r.begun == before && r.begun == r.completed;
    });
}

TEST(PausePoint, PausesBetweenRoundsAndResumes) {
    Rounds r;
    BodyThread t(true, [&](BodyThread& self) { r.Run(self); });
    t.Resume();
    ASSERT_TRUE(Eventually([&] { return r.completed >= 3; }));
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(Eventually([&] { return r.inRound.load(); }));
        t.Pause();  // mid-round: the round still completes
        EXPECT_TRUE(t.Paused());
        ASSERT_TRUE(Settles(r));
        EXPECT_FALSE(r.inRound);
        int frozen = r.completed;
        t.Resume();
        // Two more completed rounds show that the worker really resumed.
        ASSERT_TRUE(Eventually([&] { return r.completed >= frozen + 2; }));
    }
    t.Terminate();
    t.WaitFor();
    // Termination is taken between rounds, so no round is left unfinished.
    EXPECT_EQ(r.begun, r.completed);
}

TEST(PausePoint, TerminationWakesAPausedWorkerWithoutAFurtherRound) {
    Rounds r;
    BodyThread t(false, [&](BodyThread& self) { r.Run(self); });
    ASSERT_TRUE(Eventually([&] { return r.completed >= 1; }));
    t.Pause();
    ASSERT_TRUE(Settles(r));
    int frozen = r.completed;
    t.Terminate();
    t.WaitFor();
    // Termination wakes the paused PausePoint, which answers false before any further round can
    // begin.
    EXPECT_EQ(r.completed, frozen);
    EXPECT_TRUE(t.Finished());
}

TEST(PausePoint, TerminatingANeverRunThreadEndsIt) {
    Rounds r;
    BodyThread t(true, [&](BodyThread& self) { r.Run(self); });
    t.Terminate();
    t.WaitFor();
    // Terminating a thread that was created suspended and never resumed still lets WaitFor return,
    // and the body runs no round.
    EXPECT_EQ(r.begun, 0);
}

// --- the rest ----------------------------------------------------------------------------------

// A termination ends a rest, whether it came before the rest began or during it, so that an owner
// waiting for the thread does not wait the rest out (here half a minute, beyond the bound).
TEST(Rest, EndsAtTheTermination) {
    // The first pass terminates before the rest begins; the second terminates while the thread is
    // resting.
    for (bool during : {false, true}) {
        SCOPED_TRACE(during ? "terminated during the rest" : "terminated before it");
        std::atomic<bool> begun{false}, go{false}, resting{false};
        std::atomic<int> answer{-1};
        BodyThread t(false, [&](BodyThread& self) {
            begun = true;
            while (!go && !self.Terminated()) ::Sleep(1);
            // Set just before Rest, so the test's 20 ms sleep falls inside the 30 s rest.
            resting = true;
            answer = self.Rest(30000);
        });
        ASSERT_TRUE(Eventually([&] { return begun.load(); }));
        // Terminate comes before go, so the rest starts on a thread that is already terminated.
        if (!during) t.Terminate();
        go = true;
        ASSERT_TRUE(Eventually([&] { return resting.load(); }));
        if (during) {
            ::Sleep(20);  // well inside the rest, most likely
            t.Terminate();
        }
        // The 10 s bound is a third of the rest, so a rest that outlives its termination fails
        // here.
        EXPECT_EQ(WaitForSingleObject(t.Handle(), 10000), WAIT_OBJECT_0) << "the rest went on";
        EXPECT_EQ(answer, 0) << "a rest ended by the termination answers false";
    }
}

}  // namespace
