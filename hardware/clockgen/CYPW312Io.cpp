/*
 * Fits the W312-02 to the 48-suffixed helpers of CypressClockGenIo, passing its register numbers
 * (identity at byte 8, strap at byte 5, timer at byte 4), a CPU divider of 2 and its divider
 * bands. Detection asks DetectChip for Hub::Athlon and HostRange::Via.
 */
#include "hardware/clockgen/CYPW312Io.h"

namespace {
const int32_t kIdentityReg = 8;
const uint32_t kIdentity = 0x08;
const int32_t kFsReg = 5;
const int32_t kTimerReg = 4;
const uint32_t kWatchdogOff = 0x04;
const int kCpuDivider = 2;

// These rows differ from the CY28323's only in the second limit, 120 against 126.
const CypressClockGenIo::Band kAgpBands[] = {
    {66.6, true, 2},
    {120, false, 3},
    {166.6, false, 4},
    {200, false, 5},
    {CypressClockGenIo::kNoLimit, false, 6},
};
// Each PCI divider is twice the AGP divider in the same row.
const CypressClockGenIo::Band kPciBands[] = {
    {66.6, true, 4},
    {120, false, 6},
    {166.6, false, 8},
    {200, false, 10},
    {CypressClockGenIo::kNoLimit, false, 12},
};
}  // namespace

// The first 16 selects fall from 156 to 102; selects 16 to 18 hold 0.0.
const double CYPW312Io::FreqTable[32] = {
    156.0, 154.0, 152.0, 147.0, 144.0, 142.0, 138.0, 136.0, 124.0, 122.0, 117.0,
    115.0, 113.0, 108.0, 105.0, 102.0, 0.0,   0.0,   0.0,   200.0, 190.0, 180.0,
    170.0, 150.0, 140.0, 120.0, 110.0, 66.6,  200.0, 166.6, 100.0, 133.3,
};

CYPW312Io::CYPW312Io() { Name = "W312-02"; }

int CYPW312Io::GetCpuDivider() { return kCpuDivider; }

int CYPW312Io::GetAgpDivider() { return BandDivider(kAgpBands); }

int CYPW312Io::GetPciDivider() { return BandDivider(kPciBands); }

bool CYPW312Io::Detect() {
    return DetectChip(kIdentityReg, kIdentity, Hub::Athlon, HostRange::Via);
}

void CYPW312Io::SetWatchdogTimer(unsigned seconds) { SetTimer48(kTimerReg, seconds, false); }

void CYPW312Io::EnableWatchdog(bool on) { EnableWatchdog48(on, kWatchdogOff); }

double CYPW312Io::GetDefaultCpuClock() { return NominalDefault48(kFsReg, true, FreqTable); }

void CYPW312Io::SetCpuClock(double mhz) { SetCpuClock48(mhz, M48For(mhz), false); }

double CYPW312Io::GetAgpClock(double cpuMhz) { return AgpClockFromDividers(cpuMhz); }

double CYPW312Io::GetPciClock(double cpuMhz) { return PciClockFromDividers(cpuMhz); }

double CYPW312Io::GetHighestCpuClock() { return HighestClock48(); }
