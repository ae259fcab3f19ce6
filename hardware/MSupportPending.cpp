#include "hardware/MSupport.h"

bool MSupport::GetInWatch() {
    return false;
}

void MSupport::SetInWatch(bool) {}

bool MSupport::GetVoltShift() {
    return false;
}

bool MSupport::GetRecoverToDef() {
    return false;
}

double MSupport::GetSafeFreq() {
    return DefaultCpuClock;
}

void MSupport::StoreSafeFreq() {}

void MSupport::ClearSafeFreq() {}

void MSupport::SetHWDefCPUClk(double) {}

bool MSupport::IsHWDefCPUClkChanged() {
    return false;
}

void MSupport::SetCpuClock(double, bool) {}

void MSupport::EndWatchdogThread() {}

void MSupport::RefreshClocks() {}

void MSupport::ReadVoltages() {}

void MSupport::VoltShiftOn() {}

void MSupport::VoltShiftOff() {}

void MSupport::ProgramClockAtStart() {}
