// The manager's clock and voltage operations, called by the start-up, the panels and the
// verification threads.
#include "hardware/manager/MSupport.h"

#include "hardware/voltage/GpioVoltIo.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "hardware/hub/PciMchIo.h"
#include "hardware/access/Rounding.h"
#include "panel/HwMonitorThread.h"

namespace {
// The pause between the watchdog's arm and the programming of the new clock. The change runs only
// once the watchdog thread has armed the chip (DisableWDThread::Watch waits for that), so the
// pause follows the arm; it does not hold it.
const DWORD kPauseAfterArmMs = 100;
// A hang after a watched change is recovered this far below the last safe clock.
const double kRecoveryStepMhz = 3.0;
}  // namespace

// Nothing here stores the clock: the caller reads it back (RefreshClocks), and a manual step is
// never kept as the safe clock. A change the watchdog does not watch is the hang that nothing
// resets: without the arm the chip is not touched. No clock (a default that could not be read at
// the start and was never stored) is no target either: it would program the chip's lowest clock.
// A change called off (the utility closes) is looked at again last thing before the write, after
// the arm and the pause, so that a call-off during them writes nothing either; a watch begun for
// it is its caller's to end.
bool MSupport::SetCpuClock(double mhz, bool autoStop, const std::function<bool()>& cancelled) {
    if (!ClockGen || !(mhz > 0) || (cancelled && cancelled())) return false;
    bool written = false;
    bool watched = WatchClockChange(autoStop, [&] {
        Sleep(kPauseAfterArmMs);
        if (cancelled && cancelled()) return;
        ClockGen->SetCpuClock(mhz);
        written = true;
    });
    return watched && written;
}

// A clock that cannot be read back is not known: the last one known stays, so that no step and
// no stored safe clock is ever made from a value composed of a missed read.
void MSupport::RefreshClocks() {
    if (ClockGen) {
        double mhz;
        if (ClockGen->ReadCpuClock(mhz)) CpuClock = mhz;
        AgpClock = ClockGen->GetAgpClock(CpuClock);
        PciClock = ClockGen->GetPciClock(CpuClock);
    }
    if (Mch) MemClock = Mch->GetMemClock(CpuClock);
}

double MSupport::GetOverclockPercent() {
    if (DefaultCpuClock == 0) return 100;
    double percent = CpuClock * 100 / DefaultCpuClock;
    return RoundByPattern(percent, "00");
}

// The default clock as the chip reports it now; a changed default makes the stored safe clock
// meaningless. Then either the recovery from a watched change that never ended (the machine
// hung and the watchdog reset it), or the stored safe clock.
void MSupport::ProgramClockAtStart() {
    if (!TakeDefaultClock()) return;
    if (!GetInWatch()) {
        SetCpuClock(GetSafeFreq(), true);
        return;
    }
    double target = GetSafeFreq() - kRecoveryStepMhz;
    if (GetRecoverToDef() || !(target > DefaultCpuClock)) target = DefaultCpuClock;
    // Unprogrammed, the recovery is still pending: the next start tries it again.
    if (!SetCpuClock(target, true)) return;
    // Not read back, the clock is taken as programmed: the safe clock must come down from the one
    // that hung all the same.
    double mhz;
    CpuClock = ClockGen->ReadCpuClock(mhz) ? mhz : target;
    StoreSafeFreq();
    SetInWatch(false);
}

// A default that could not be read is no new hardware default: the one stored at an earlier
// start stands in for it, and the stored safe clock stays. Without a stored one there is nothing
// the start may program (a pending recovery waits for the next start).
bool MSupport::TakeDefaultClock() {
    if (!ClockGen->ReadDefaultCpuClock(DefaultCpuClock)) {
        DefaultCpuClock = GetHWDefCPUClk();
        if (DefaultCpuClock > 0) return true;
        DefaultCpuClock = 0;
        return false;
    }
    if (IsHWDefCPUClkChanged()) {
        ClearSafeFreq();
        SetHWDefCPUClk(DefaultCpuClock);
    }
    return true;
}

void MSupport::ReadVoltages() {
    if (OverclkIo) {
        CoreVoltage = OverclkIo->GetCurrentVcore();
        DimmVoltage = OverclkIo->GetVdimm();
    } else if (GpioVolt) {
        CoreVoltage = GpioVolt->GetCurrentVcore();
        DimmVoltage = GpioVolt->GetVdimm();
    }
}

void MSupport::VoltShiftOn() {
    if (OverclkIo) {
        OverclkIo->RaiseVcore();
        OverclkIo->RaiseVdimm();
    } else if (GpioVolt) {
        GpioVolt->RaiseVcore();
        GpioVolt->RaiseVdimm();
    }
}

void MSupport::VoltShiftOff() {
    if (OverclkIo) {
        OverclkIo->RestoreVcore();
        OverclkIo->RestoreVdimm();
    } else if (GpioVolt) {
        GpioVolt->RestoreVcore();
        GpioVolt->RestoreVdimm();
    }
}

// The monitor thread holds itself between two refresh rounds while paused, never inside one.
void MSupport::ResumeHwMonitor() {
    if (HwMonitorThread) HwMonitorThread->Resume();
}

void MSupport::SuspendHwMonitor() {
    if (HwMonitorThread) HwMonitorThread->Pause();
}

// A missing resource gives no region.
HRGN MSupport::LoadRegionResource(HMODULE module, const char* name, const char* type) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return nullptr;
    return ExtCreateRegion(nullptr, SizeofResource(module, found),
                           static_cast<const RGNDATA*>(data));
}

bool MSupport::IsDirectX8Present() {
    static const char* const kLibraries[] = {"D3D8.DLL", "dpnhpast.dll"};
    for (const char* name : kLibraries) {
        HMODULE library = LoadLibraryA(name);
        if (!library) return false;
        FreeLibrary(library);
    }
    return true;
}
