#pragma once
// The system's side of the session's end as Wine's session end brings it: the query, and then the
// end, sent to every top-level window of the program's main thread at once, the answers taken as
// they come. While the end is being sent the main thread is held away from its queue, so that all
// of it waits there, as when the system sends faster than the program answers.
//
// Start it while the program's message loop runs (Application->Run, or a modal loop within it);
// once Run has returned, Finish says what the system saw. A program whose loop has not ended by
// itself within the bound after the answers is ended by the system's thread, so that the test
// goes on to fail instead of hanging.
#include <windows.h>

#include <functional>
#include <vector>

class SessionEnd {
public:
    static const DWORD BoundMs = 10000;

    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // On the system's thread, as the last window answers the end: what is written by then is what
    // a system that ends the process once all its windows have answered finds written.
    std::function<void()> AtLastAnswer;

    void Start();
    // After the program's loop has ended: waits for the system's thread; false when it hung.
    bool Finish();

    // What the system saw.
    std::vector<HWND> Windows;
    bool QueryAnswered = false;  // every window answered the query, each with TRUE
    bool Held = false;           // the main thread was held while the end was sent
    bool EndAnswered = false;    // every window answered the end within the bound
    int Answers = 0;             // of the last message sent
    bool RunEndedByItself = false;

private:
    static DWORD WINAPI Run(LPVOID Self);
    static DWORD WINAPI Hold(LPVOID Self);
    static void CALLBACK Answered(HWND, UINT Msg, ULONG_PTR Self, LRESULT Result);
    void EndTheSession();
    bool SendToAll(UINT Msg, WPARAM WParam, bool& AllAgreed);

    HANDLE System = nullptr;
    HANDLE Holding, Sent;
    HANDLE RunOver;  // set by Finish
    bool Agreed = true;
};
