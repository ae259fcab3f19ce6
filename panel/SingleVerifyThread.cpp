#include "panel/SingleVerifyThread.h"

#include <memory>

#include "classlib/Application.h"
#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"
#include "panel/OverclockUnit.h"
#include "panel/VerifySysThread.h"

namespace {

const char ResultCaption[] = "Result";
const char PassedText[] = "Current CPU clock has been verified successfully!";
const char FailedText[] = "Verification failed: the test programs did not run to the end.";
const char NotSetText[] = "Verification failed: the clock could not be set under the watchdog.";

}  // namespace

std::function<int(const AnsiString&, const AnsiString&, UINT)> SingleVerifyThread::ResultBox =
    [](const AnsiString& Text, const AnsiString& Caption, UINT Flags) {
        return Application->MessageBox(Text, Caption, Flags);
    };

SingleVerifyThread::SingleVerifyThread(TCreateSuspended CreateSuspended)
    : TThread(CreateSuspended) {
    FreeOnTerminate = true;
    // On the creator's (main) thread, so that a second click finds the panel disabled already.
    MainForm->BeginVerification();
}

// Whatever ends the verification, the windows are enabled again and a close put off meanwhile is
// made; what escaped is kept as the thread's fatal exception.
// The verification is over once its pass has wound down and what it passed is stored: the
// "Result" box that reports it comes after, in the same call, so that no second verification
// starts in between. A close or the session's end that comes while the box waits for its OK then
// has nothing to wait for; waiting for this thread would be waiting for the box, whose loop lies
// below theirs on the main thread's stack and cannot end before they do.
void SingleVerifyThread::Execute() {
    TResult result;
    try {
        result = Verify();
    } catch (...) {
        Synchronize([] { MainForm->EndVerification(); });
        throw;
    }
    Synchronize([result] {
        MainForm->EndVerification();
        // After a failed pass the panel shows the clock read back, which is not the one under
        // test then.
        if (result.Failed) OverclockForm->ShowCpuClock();
        // A utility that closes meanwhile waits for nobody to read the box.
        if (result.Text && !VerifySystem::AllCancelled())
            ResultBox(result.Text, ResultCaption, result.Flags);
    });
}

SingleVerifyThread::TResult SingleVerifyThread::Verify() {
    std::unique_ptr<VerifySystem> pass(new VerifySystem(false));
    pass->WaitFor();
    // A cancelled pass stores nothing and says nothing.
    if (pass->Cancelled) return TResult();
    if (pass->Failed)
        return {pass->ClockNotSet ? NotSetText : FailedText, MB_OK | MB_ICONWARNING, true};
    Support.StoreSafeFreq();
    return {PassedText, MB_OK | MB_ICONINFORMATION, false};
}
