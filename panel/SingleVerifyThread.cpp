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
void SingleVerifyThread::Execute() {
    try {
        Verify();
    } catch (...) {
        Synchronize([] { MainForm->EndVerification(); });
        throw;
    }
    Synchronize([] { MainForm->EndVerification(); });
}

void SingleVerifyThread::Verify() {
    std::unique_ptr<VerifySystem> pass(new VerifySystem(false));
    pass->WaitFor();
    // A cancelled pass stores nothing and says nothing.
    if (pass->Cancelled) return;
    const bool failed = pass->Failed;
    const char* text = PassedText;
    UINT flags = MB_OK | MB_ICONINFORMATION;
    if (failed) {
        text = pass->ClockNotSet ? NotSetText : FailedText;
        flags = MB_OK | MB_ICONWARNING;
    } else {
        Support.StoreSafeFreq();
    }
    // On the main thread, where a close request comes: a utility that closes meanwhile waits for
    // nobody to read the box. After a failed pass the panel shows the clock read back, which is
    // not the one under test then.
    Synchronize([failed, text, flags] {
        if (failed) OverclockForm->ShowCpuClock();
        if (!VerifySystem::AllCancelled()) ResultBox(text, ResultCaption, flags);
    });
}
