/*
 * Fits the CY28323 to the shared 48-suffixed helpers of CypressClockGenIo: each method passes this
 * chip's register numbers, identity byte, CPU divider and divider bands to a base routine.
 * Detection asks DetectChip for Hub::NotAthlon and HostRange::Intel.
 */
#include "hardware/clockgen/CYPCY28323Io.h"

namespace {
const int32_t kIdentityReg = 6;
const uint32_t kIdentity = 0x08;
const int32_t kFsReg = 5;
const int32_t kTimerReg = 8;
const uint32_t kWatchdogOff = 0x04;
const int kCpuDivider = 2;

// BandDivider takes the AGP divider from these rows, which rise in their first field and end with
// kNoLimit.
const CypressClockGenIo::Band kAgpBands[] = {
    {66.6, true, 2},
    {126, false, 3},
    {166.6, false, 4},
    {200, false, 5},
    {CypressClockGenIo::kNoLimit, false, 6},
};
// Each PCI divider is twice the AGP divider in the same row: 4 against 2, 12 against 6.
const CypressClockGenIo::Band kPciBands[] = {
    {66.6, true, 4},
    {126, false, 6},
    {166.6, false, 8},
    {200, false, 10},
    {CypressClockGenIo::kNoLimit, false, 12},
};
}  // namespace

// Indexed by the five-bit strap of byte 5, hence 32 entries.
const double CYPCY28323Io::FreqTable[32] = {
    102.0, 105.0, 108.0, 111.0, 114.0, 117.0, 120.0, 123.0, 126.0, 130.0, 136.0,
    140.0, 144.0, 148.0, 152.0, 156.0, 160.0, 164.0, 166.6, 170.0, 175.0, 180.0,
    185.0, 190.0, 66.8,  100.2, 133.6, 200.4, 66.6,  100.0, 200.0, 133.3,
};

CYPCY28323Io::CYPCY28323Io() { Name = "CY28323"; }

int CYPCY28323Io::GetCpuDivider() { return kCpuDivider; }

int CYPCY28323Io::GetAgpDivider() { return BandDivider(kAgpBands); }

int CYPCY28323Io::GetPciDivider() { return BandDivider(kPciBands); }

bool CYPCY28323Io::Detect() {
    return DetectChip(kIdentityReg, kIdentity, Hub::NotAthlon, HostRange::Intel);
}

void CYPCY28323Io::SetWatchdogTimer(unsigned seconds) { SetTimer48(kTimerReg, seconds, false); }

void CYPCY28323Io::EnableWatchdog(bool on) { EnableWatchdog48(on, kWatchdogOff); }

double CYPCY28323Io::GetDefaultCpuClock() { return NominalDefault48(kFsReg, true, FreqTable); }

void CYPCY28323Io::SetCpuClock(double mhz) { SetCpuClock48(mhz, M48For(mhz), false); }

double CYPCY28323Io::GetAgpClock(double cpuMhz) { return AgpClockFromDividers(cpuMhz); }

double CYPCY28323Io::GetPciClock(double cpuMhz) { return PciClockFromDividers(cpuMhz); }

double CYPCY28323Io::GetHighestCpuClock() { return HighestClock48(); }
