/*
 * Drives the CY28341's PLL itself rather than through the 48-suffixed helpers. The clock is N ×
 * 96.016 / M, with N from byte 7 and M from byte 9, and the strapped table of byte 0 stands in
 * when either reads 0. A clock change writes N and then byte 9 with M 48 and the program bit. The
 * default clock is the nominal band that the present PLL clock falls in.
 */
#include "hardware/clockgen/CYPCY28341Io.h"

#include "hardware/access/Rounding.h"

namespace {
const int32_t kFsReg = 0;
const uint32_t kFsHigh = 0x02;    // byte 0 bit 1, the select's high bit ...
const uint32_t kFsHighAt = 0x80;  // ... taken to bit 7
const unsigned kFsShift = 4;
const int32_t kWatchdogReg = 6;
const int32_t kPllNReg = 7;
const int32_t kIdentityReg = 8;
const uint32_t kIdentity = 0x18;
const int32_t kPllMReg = 9;
const uint32_t kNMask = 0x7F;
const unsigned kMShift = 1;
const uint32_t kMMask = 0x3F;
const uint32_t kWatchdogOn = 0x0F;
const uint32_t kWatchdogOff = 0x80;
// M = 48 in bits 6:1 with the program bit.
const int kM = 48;
// 48 << 1 is 0x60, so the byte written is 0x61.
const uint32_t kProgramM = (kM << kMShift) | 0x01;
const int kMaxN = 0x7F;
const double kReference = 96.016;
const int kCpuDivider = 2;

// The nominal clocks of the bands the present clock may lie in; a clock in a gap between two
// bands counts to the lower one.
struct NominalBand {
    double below;
    double mhz;
};
// e.g. 140 MHz is not below 131 but is below 161, so its nominal clock is 133.3.
const NominalBand kNominalBands[] = {
    {131, 100.0},
    {161, 133.3},
    {197, 166.6},
    {CypressClockGenIo::kNoLimit, 200.0},
};

const CypressClockGenIo::Band kAgpBands[] = {
    {66.6, true, 2}, {120, false, 3}, {160, false, 4},
    {161, false, 6}, {200, false, 5}, {CypressClockGenIo::kNoLimit, false, 6},
};
const CypressClockGenIo::Band kPciBands[] = {
    {66.6, true, 4},  {120, false, 6},  {160, false, 8},
    {161, false, 12}, {200, false, 10}, {CypressClockGenIo::kNoLimit, false, 12},
};
}  // namespace

const double CYPCY28341Io::FreqTable[16] = {
    66.8, 100.0, 120.0, 133.3, 72.0, 105.0, 160.0, 140.0,
    77.0, 110.0, 180.0, 166.6, 90.0, 100.0, 200.0, 133.3,
};

CYPCY28341Io::CYPCY28341Io() { Name = "CY28341"; }

int CYPCY28341Io::GetCpuDivider() { return kCpuDivider; }

int CYPCY28341Io::GetAgpDivider() { return BandDivider(kAgpBands); }

int CYPCY28341Io::GetPciDivider() { return BandDivider(kPciBands); }

// Bit 0, the program bit, is shifted out and is not part of M.
int CYPCY28341Io::GetM() { return static_cast<int>((ReadChipByte(kPllMReg) >> kMShift) & kMMask); }

int CYPCY28341Io::GetN() { return static_cast<int>(ReadChipByte(kPllNReg) & kNMask); }

bool CYPCY28341Io::Detect() {
    return DetectChip(kIdentityReg, kIdentity, Hub::Any, HostRange::Via);
}

// The seconds are ignored and byte 6 is cleared.
void CYPCY28341Io::SetWatchdogTimer(unsigned) {
    ModifyChipByte(kWatchdogReg, [](uint32_t) { return 0u; });
}

void CYPCY28341Io::EnableWatchdog(bool on) {
    // The whole byte is replaced by 0x0F or 0x80, whatever it held.
    ModifyChipByte(kWatchdogReg, [on](uint32_t) { return on ? kWatchdogOn : kWatchdogOff; });
}

double CYPCY28341Io::TableClock() {
    Block bytes = {};
    {
        Hold hold;
        ReadHeld(bytes, kFsReg, 1);
    }
    uint32_t value = bytes[kFsReg];
    // Bit 1 moves to bit 7 so that the shift by 4 yields a four-bit index: byte 0x32 becomes 0xB2,
    // index 11, 166.6 MHz.
    if (value & kFsHigh) value |= kFsHighAt;
    return FreqTable[(value >> kFsShift) & 0xF];
}

double CYPCY28341Io::GetCpuClock() {
    // N and M are read again below, each time as a fresh chip read; e.g. N 100, M 48 gives
    // 200.032, shown as 200.0.
    if (GetN() == 0 || GetM() == 0) return RoundToTenth(TableClock());
    int n = GetN();
    int m = GetM();
    return RoundToTenth(n * kReference / m);
}

void CYPCY28341Io::SetCpuClock(double mhz) {
    // e.g. 150 MHz: 7200 / 96.016 = 74.99, rounded to N 75, which runs at 150.025 MHz.
    double v = 48 * mhz / kReference;
    if (v > kMaxN) v = kMaxN;
    if (v < 0) v = 0;
    uint32_t n = static_cast<uint32_t>(RoundToWhole(v)) & kNMask;
    Hold hold;
    // N goes first, then byte 9, whose bit 0 puts the PLL on the new pair; both writes happen
    // under the one Hold.
    Host->WriteByte(n, CypressReg::kByteMode | kPllNReg);
    Host->WriteByte(kProgramM, CypressReg::kByteMode | kPllMReg);
}

// The nominal clock of the present PLL's band; the strapped table's entry when N or M is 0.
double CYPCY28341Io::GetDefaultCpuClock() {
    int n = GetN();
    int m = GetM();
    // e.g. N 70, M 48 gives 140.02, which counts to 133.3.
    if (n == 0 || m == 0) return TableClock();
    double e = kReference * n / m;
    const NominalBand* band = kNominalBands;
    while (!(e < band->below)) ++band;
    return band->mhz;
}

// 127 × 96.016 / 48 = 254.04, shown as 254.0; M 48 is the only M this class writes.
double CYPCY28341Io::GetHighestCpuClock() { return RoundToTenth(kMaxN * kReference / kM); }

double CYPCY28341Io::GetAgpClock(double cpuMhz) { return AgpClockFromDividers(cpuMhz); }

double CYPCY28341Io::GetPciClock(double cpuMhz) { return PciClockFromDividers(cpuMhz); }
