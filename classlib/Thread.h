#pragma once
// Worker threads with main-thread synchronisation.
//
// A thread class derives from TThread, overrides Execute and passes its creator's flag on:
//
//     class CPUSpeedThread : public TThread {
//     public:
//         explicit CPUSpeedThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {}
//     protected:
//         void Execute() override;
//     };
//     Support.CpuSpeedThread = new CPUSpeedThread(false);
//
// TCreateSuspended converts from bool. A thread created running starts its body when the
// expression that created it has ended, so after the most-derived constructor has finished;
// that is why the flag travels as this type (by value in the most-derived constructor, by
// reference below it) and why TThread(bool) is deleted.
#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>

class TThread;

using TThreadMethod = std::function<void()>;

// The id of the program's main thread: the one that ran the static construction.
DWORD MainThreadID();
bool IsMainThread();

// Runs the queued Synchronize calls on the main thread; false when none was queued (or when
// called on another thread). The hidden window and the main thread's WaitFor call it.
bool CheckSynchronize();

// The hidden message-only window of the main thread that a Synchronize call wakes with a posted
// message, so that the call is served inside any message loop, modal ones included.
HWND MainThreadWindow();

class TCreateSuspended {
public:
    TCreateSuspended(bool Suspended) : Suspended(Suspended) {}
    TCreateSuspended(const TCreateSuspended&) = delete;
    TCreateSuspended& operator=(const TCreateSuspended&) = delete;
    ~TCreateSuspended();  // starts the thread of a running creation
    operator bool() const { return Suspended; }

private:
    friend class TThread;
    bool Suspended;
    mutable TThread* Pending = nullptr;
};

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread {
public:
    explicit TThread(const TCreateSuspended& CreateSuspended);
    TThread(bool) = delete;  // see the head of this file
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // An unfinished thread is asked to terminate and waited for; a never-started one is started
    // so that it can end (its Execute is not called once termination was asked). The derived
    // part is already gone by then, so owners terminate and WaitFor before they delete.
    virtual ~TThread();

    // Starts a thread created suspended; lifts a Pause of a running one.
    void Resume();
    // Sets the termination request and wakes a worker held in PausePoint.
    void Terminate();
    bool Terminated() const { return TerminateRequested.load(); }
    // Waits for the body to end and answers ReturnValue. On the main thread it runs queued
    // Synchronize calls while it waits and dispatches nothing else. Starts a never-started
    // thread (a waiter would wait for ever).
    int WaitFor();

    // Pause point for a worker that runs in rounds: the main thread pauses and resumes it, the
    // worker calls PausePoint between two rounds and is held there while paused.
    void Pause();
    bool Paused() const { return PauseRequested.load(); }

    void SetPriority(TThreadPriority Priority);
    TThreadPriority GetPriority() const;

    HANDLE Handle() const { return ThreadHandle; }
    DWORD ThreadID() const { return Id; }
    bool Suspended() const { return !Started.load(); }
    bool Finished() const { return BodyEnded.load(); }
    // What escaped Execute, kept for the owner; null when nothing did.
    std::exception_ptr FatalException() const { return Fatal; }

    // Runs Method on the main thread and waits for it; from the main thread it runs at once.
    // An exception of Method is thrown again here. Thread may be null.
    static void Synchronize(TThread* Thread, const TThreadMethod& Method);

    // When set, the thread object deletes itself after its body has ended.
    std::atomic<bool> FreeOnTerminate{false};

protected:
    // The body. Not pure: a thread deleted while it is just starting may reach this one.
    virtual void Execute() {}

    void Synchronize(const TThreadMethod& Method) { Synchronize(this, Method); }
    template <class T>
    void Synchronize(void (T::*Method)()) {
        T* self = static_cast<T*>(this);
        Synchronize(this, [self, Method] { (self->*Method)(); });
    }

    // Between two rounds: holds the worker while it is paused; answers !Terminated().
    bool PausePoint();
    // Sleeps for Milliseconds, or less when the thread is asked to terminate meanwhile, so that
    // an owner's WaitFor does not wait out the sleep; answers !Terminated().
    bool Rest(DWORD Milliseconds);

    int ReturnValue = 0;

private:
    friend class TCreateSuspended;
    static unsigned __stdcall ThreadProc(void* Param);
    void Start();

    HANDLE ThreadHandle = nullptr;
    DWORD Id = 0;
    HANDLE RunEvent = nullptr;        // manual reset: signalled while not paused
    HANDLE TerminateEvent = nullptr;  // manual reset: signalled by Terminate
    HANDLE SyncDone = nullptr;        // automatic reset: the main thread has run this thread's call
    const TCreateSuspended* StartToken = nullptr;
    std::atomic<bool> Started{false};
    std::atomic<bool> BodyEnded{false};
    std::atomic<bool> TerminateRequested{false};
    std::atomic<bool> PauseRequested{false};
    std::exception_ptr Fatal;
};
