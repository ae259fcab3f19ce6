#include "panel/AutoVerifyThread.h"

#include <memory>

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

// Whatever ends the search, the windows are enabled again and a close put off meanwhile is made;
// what escaped is kept as the thread's fatal exception.
void AutoVerifyThread::Execute() {
    try {
        Search();
    } catch (...) {
        Synchronize([] { MainForm->EndVerification(); });
        throw;
    }
    Synchronize([] { MainForm->EndVerification(); });
}

// No search starts from no clock (none could be read yet): its first step would be a step from
// the chip's lowest.
void AutoVerifyThread::Search() {
    if (!(Support.CpuClock > 0)) return;
    for (;;) {
        double saved = Support.CpuClock;
        double step =
            Support.DefaultCpuClock + WideRangeMhz > Support.CpuClock ? WideStepMhz : FineStepMhz;
        // A utility that closes takes no further step, also when the close comes while the step's
        // watch arms: the clock stays at the last one that passed, and the watch begun ends.
        if (!Support.SetCpuClock(saved + step, true, VerifySystem::AllCancelled) &&
            VerifySystem::AllCancelled()) {
            Support.EndWatchdogThread();
            return;
        }
        Support.CpuClock = saved + step;
        Synchronize(&AutoVerifyThread::UpdateOverclockForm);
        std::unique_ptr<VerifySystem> pass(new VerifySystem(false));
        pass->WaitFor();
        // A pass that did not pass ends the search like Cancel: back to the last clock that did.
        if (pass->Cancelled || pass->Failed) {
            // Unwatched the chip was not touched: what it runs at is read back instead.
            if (Support.SetCpuClock(saved, true)) Support.CpuClock = saved;
            else Support.RefreshClocks();
            Synchronize(&AutoVerifyThread::UpdateOverclockForm);
            return;
        }
        Support.StoreSafeFreq();
        Support.RefreshClocks();
    }
}
