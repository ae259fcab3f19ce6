#include "panel/SingleVerifyThread.h"

#include "classlib/Application.h"
#include "hardware/MSupport.h"
#include "panel/MainUnit.h"
#include "panel/OverclockUnit.h"
#include "panel/VerifySysThread.h"

std::function<int(const AnsiString&, const AnsiString&, UINT)> SingleVerifyThread::ResultBox =
    [](const AnsiString& Text, const AnsiString& Caption, UINT Flags) {
        return Application->MessageBox(Text, Caption, Flags);
    };

SingleVerifyThread::SingleVerifyThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {
    FreeOnTerminate = true;
}

void SingleVerifyThread::Execute() {
    Synchronize([] {
        MainForm->SetEnabled(false);
        OverclockForm->SetEnabled(false);
    });
    auto* pass = new VerifySystem(false);
    pass->WaitFor();
    if (!pass->Cancelled) {
        if (pass->Failed) {
            Synchronize([] {
                ResultBox("Verification failed: the test programs did not run to the end.", "Result",
                          MB_OK | MB_ICONWARNING);
            });
        } else {
            Support.StoreSafeFreq();
            Synchronize([] { ResultBox("Current CPU clock has been verified successfully!", "Result", MB_OK | MB_ICONINFORMATION); });
        }
    }
    delete pass;
    Synchronize([] {
        MainForm->SetEnabled(true);
        OverclockForm->SetEnabled(true);
    });
}
