/*
 * Fits the CY28349 to the 48-suffixed helpers with fixed values: M 45 for every clock change, AGP
 * and PCI dividers of 6 and 12, and AGP and PCI clocks of 66.6 and 33.3 MHz whatever the CPU
 * clock. Detection passes the same identity register, value, Hub and HostRange as the CY28323.
 */
#include "hardware/clockgen/CYPCY28349Io.h"

namespace {
const int32_t kIdentityReg = 6;
const uint32_t kIdentity = 0x08;
const int32_t kFsReg = 0;
const uint32_t kFsMask = 0x1F;
const int32_t kTimerReg = 8;
const uint32_t kWatchdogOff = 0x00;
// The coarser reference divider at every clock.
const int kM = 45;
const int kCpuDivider = 2;
const int kAgpDivider = 6;
const int kPciDivider = 12;
const double kAgpMhz = 66.6;
const double kPciMhz = 33.3;
}  // namespace

// The mask 0x1F keeps every select within these 32 entries.
const double CYPCY28349Io::FreqTable[32] = {
    100.7, 100.9, 108.0, 101.2, 114.0, 117.0, 120.0, 123.0, 126.0, 130.0, 133.9,
    134.2, 134.5, 148.0, 152.0, 156.0, 160.0, 164.0, 167.4, 170.0, 175.0, 180.0,
    185.0, 190.0, 166.8, 100.2, 133.6, 200.4, 166.6, 100.0, 200.0, 133.3,
};

CYPCY28349Io::CYPCY28349Io() { Name = "CY28349"; }

int CYPCY28349Io::GetCpuDivider() { return kCpuDivider; }

int CYPCY28349Io::GetAgpDivider() { return kAgpDivider; }

int CYPCY28349Io::GetPciDivider() { return kPciDivider; }

bool CYPCY28349Io::Detect() {
    return DetectChip(kIdentityReg, kIdentity, Hub::NotAthlon, HostRange::Intel);
}

void CYPCY28349Io::SetWatchdogTimer(unsigned seconds) { SetTimer48(kTimerReg, seconds, true); }

void CYPCY28349Io::EnableWatchdog(bool on) { EnableWatchdog48(on, kWatchdogOff); }

// Straight from the strapped table: no nominal value.
double CYPCY28349Io::GetDefaultCpuClock() { return FreqTable[ReadChipByte(kFsReg) & kFsMask]; }

// M stays 45 here, while the CY28323, CY28325 and W312 pass M48For's choice for the clock.
void CYPCY28349Io::SetCpuClock(double mhz) { SetCpuClock48(mhz, kM, true); }

// The CPU clock argument is ignored.
double CYPCY28349Io::GetAgpClock(double) { return kAgpMhz; }

double CYPCY28349Io::GetPciClock(double) { return kPciMhz; }

double CYPCY28349Io::GetHighestCpuClock() { return HighestClock48(); }
