/*
 * Fits the CY28325 to the shared 48-suffixed helpers of CypressClockGenIo with its own constants:
 * identity at byte 8, strap at byte 15, timer at byte 4 and a CPU divider of 4. Detection asks
 * DetectChip for Hub::NotAthlon and HostRange::Via.
 */
#include "hardware/clockgen/CYPCY28325Io.h"

namespace {
const int32_t kIdentityReg = 8;
const uint32_t kIdentity = 0x08;
const int32_t kFsReg = 15;
const int32_t kTimerReg = 4;
const uint32_t kWatchdogOff = 0x04;
const int kCpuDivider = 4;

// Unlike the CY28323's rows, these add a band ending at 133.3 and start at divider 4.
const CypressClockGenIo::Band kAgpBands[] = {
    {66.6, true, 4},   {126, false, 6},  {133.3, false, 7},
    {166.6, false, 8}, {200, false, 10}, {CypressClockGenIo::kNoLimit, false, 12},
};
// Each PCI divider is again twice the AGP divider in the same row.
const CypressClockGenIo::Band kPciBands[] = {
    {66.6, true, 8},    {126, false, 12}, {133.3, false, 14},
    {166.6, false, 16}, {200, false, 20}, {CypressClockGenIo::kNoLimit, false, 24},
};
}  // namespace

// The same 32 entries as the CY28323's table, indexed by the strap of byte 15.
const double CYPCY28325Io::FreqTable[32] = {
    102.0, 105.0, 108.0, 111.0, 114.0, 117.0, 120.0, 123.0, 126.0, 130.0, 136.0,
    140.0, 144.0, 148.0, 152.0, 156.0, 160.0, 164.0, 166.6, 170.0, 175.0, 180.0,
    185.0, 190.0, 66.8,  100.2, 133.6, 200.4, 66.6,  100.0, 200.0, 133.3,
};

CYPCY28325Io::CYPCY28325Io() { Name = "CY28325"; }

int CYPCY28325Io::GetCpuDivider() { return kCpuDivider; }

int CYPCY28325Io::GetAgpDivider() { return BandDivider(kAgpBands); }

int CYPCY28325Io::GetPciDivider() { return BandDivider(kPciBands); }

bool CYPCY28325Io::Detect() {
    return DetectChip(kIdentityReg, kIdentity, Hub::NotAthlon, HostRange::Via);
}

void CYPCY28325Io::SetWatchdogTimer(unsigned seconds) { SetTimer48(kTimerReg, seconds, false); }

void CYPCY28325Io::EnableWatchdog(bool on) { EnableWatchdog48(on, kWatchdogOff); }

double CYPCY28325Io::GetDefaultCpuClock() { return NominalDefault48(kFsReg, false, FreqTable); }

void CYPCY28325Io::SetCpuClock(double mhz) { SetCpuClock48(mhz, M48For(mhz), false); }

double CYPCY28325Io::GetAgpClock(double cpuMhz) { return AgpClockFromDividers(cpuMhz); }

double CYPCY28325Io::GetPciClock(double cpuMhz) { return PciClockFromDividers(cpuMhz); }

double CYPCY28325Io::GetHighestCpuClock() { return HighestClock48(); }
