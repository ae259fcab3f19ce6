#include "panel/AutoVerifyThread.h"

#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"
#include "panel/OverclockUnit.h"
#include "panel/VerifySysThread.h"

namespace {

// Two-megahertz steps up to ten megahertz above the hardware default, then one-megahertz steps.
const double WideStepMhz = 2.0;
const double FineStepMhz = 1.0;
const double WideRangeMhz = 10.0;

}  // namespace

AutoVerifyThread::AutoVerifyThread(TCreateSuspended CreateSuspended) : TThread(CreateSuspended) {
    FreeOnTerminate = true;
    // On the creator's (main) thread, so that a second click finds the panel disabled already.
    MainForm->BeginVerification();
}

void AutoVerifyThread::UpdateOverclockForm() { OverclockForm->ShowCpuClock(); }

void AutoVerifyThread::Execute() {
    for (;;) {
        double saved = Support.CpuClock;
        double step =
            Support.DefaultCpuClock + WideRangeMhz > Support.CpuClock ? WideStepMhz : FineStepMhz;
        Support.CpuClock = Support.CpuClock + step;
        Support.SetCpuClock(Support.CpuClock, true);
        Synchronize(&AutoVerifyThread::UpdateOverclockForm);
        auto* pass = new VerifySystem(false);
        pass->WaitFor();
        // A pass that did not pass ends the search like Cancel: back to the last clock that did.
        if (pass->Cancelled || pass->Failed) {
            Support.SetCpuClock(saved, true);
            Support.CpuClock = saved;
            Synchronize(&AutoVerifyThread::UpdateOverclockForm);
            delete pass;
            break;
        }
        Support.StoreSafeFreq();
        Support.RefreshClocks();
        delete pass;
    }
    Synchronize([] { MainForm->EndVerification(); });
}
