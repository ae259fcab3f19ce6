/*
 * Drives the CY28405's PLL itself. N is nine bits, with bits 8:1 in byte 12 and bit 0 in bit 7 of
 * byte 13, and M is the low seven bits of byte 13. The clock is N × reference / M, and the
 * reference is one of three, chosen by the whole-MHz band of the strapped default clock. A clock
 * change clears byte 10, writes bytes 12 and 13 and sets byte 14's program bit in one block
 * modification.
 */
#include "hardware/clockgen/CYPCY28405Io.h"

#include "hardware/access/Rounding.h"

namespace {
const int32_t kFsReg = 0;
const uint32_t kFsMask = 0x1F;
const int32_t kIdentityReg = 7;
const uint32_t kIdentity = 0x48;
const int32_t kClearedReg = 10;
const int32_t kWatchdogReg = 11;
const int32_t kPllHighReg = 12;
const int32_t kPllLowReg = 13;
const int32_t kControlReg = 14;
const uint32_t kWatchdogOn = 0x7F;
const uint32_t kN0 = 0x80;       // byte 13
const uint32_t kMMask = 0x7F;    // byte 13
const uint32_t kProgram = 0x01;  // byte 14
const int kM = 48;
const int kMaxN = 0x1FF;
const int kCpuDivider = 4;
const double kAgpMhz = 66.7;
const double kPciMhz = 33.3;

const double kLowReference = 23.9992252;   // 100 to 125 MHz
const double kMidReference = 31.9989666;   // 126 to 166 MHz
const double kHighReference = 47.9984504;  // every other clock

const CypressClockGenIo::Band kAgpBands[] = {
    {100, false, 12},  {126, false, 6},  {133.3, false, 7},
    {166.6, false, 8}, {200, false, 10}, {CypressClockGenIo::kNoLimit, false, 12},
};
const CypressClockGenIo::Band kPciBands[] = {
    {66.6, true, 8},    {126, false, 12}, {133.3, false, 14},
    {166.6, false, 16}, {200, false, 20}, {CypressClockGenIo::kNoLimit, false, 24},
};

// Truncates rather than rounds: a 166.9 strap gives 166, the middle band, and 125.7 gives 125, the
// low band.
int WholeMhz(double mhz) { return static_cast<int>(mhz); }
}  // namespace

const double CYPCY28405Io::FreqTable[32] = {
    100.7, 100.2, 108.0, 101.2, 114.0, 117.0, 120.0, 123.0, 125.7, 130.3, 133.6,
    134.2, 134.5, 148.0, 152.0, 156.0, 160.0, 164.0, 167.4, 170.0, 175.0, 180.0,
    185.0, 190.0, 100.9, 133.9, 200.9, 166.9, 100.0, 133.3, 200.0, 166.7,
};

CYPCY28405Io::CYPCY28405Io() { Name = "CY28405"; }

double CYPCY28405Io::Reference(int mhz) {
    if (mhz >= 100 && mhz <= 125) return kLowReference;
    if (mhz >= 126 && mhz <= 166) return kMidReference;
    return kHighReference;
}

int CYPCY28405Io::GetCpuDivider() { return kCpuDivider; }

int CYPCY28405Io::GetAgpDivider() { return BandDivider(kAgpBands); }

int CYPCY28405Io::GetPciDivider() { return BandDivider(kPciBands); }

int CYPCY28405Io::GetM() { return static_cast<int>(ReadChipByte(kPllLowReg) & kMMask); }

int CYPCY28405Io::GetN() {
    uint32_t high = 0, low = 0;
    {
        Hold hold;
        ReadByteHeld(high, CypressReg::kByteMode | kPllHighReg);
        ReadByteHeld(low, CypressReg::kByteMode | kPllLowReg);
    }
    // e.g. byte 12 0x64 and byte 13 0xB0 give N 201, and GetM reads M 0x30 = 48 from the same byte
    // 13.
    return static_cast<int>(2 * high + ((low & kN0) ? 1 : 0));
}

bool CYPCY28405Io::Detect() {
    return DetectChip(kIdentityReg, kIdentity, Hub::Any, HostRange::Intel);
}

void CYPCY28405Io::SetWatchdogTimer(unsigned) {
    ModifyChipByte(kWatchdogReg, [](uint32_t) { return 0u; });
}

void CYPCY28405Io::EnableWatchdog(bool on) {
    // On sets bits 6:0 and keeps bit 7; off clears the whole byte.
    ModifyChipByte(kWatchdogReg, [on](uint32_t byte) { return on ? (byte | kWatchdogOn) : 0u; });
}

double CYPCY28405Io::GetDefaultCpuClock() { return FreqTable[ReadChipByte(kFsReg) & kFsMask]; }

// The chip runs on the reference of its strapped band whatever clock is asked for, so N is worked
// out on that reference too; a strap that could not be read gives no reference.
void CYPCY28405Io::SetCpuClock(double mhz) {
    double strapped;
    if (!ReadDefaultCpuClock(strapped)) return;
    double reference = Reference(WholeMhz(strapped));
    // e.g. 200 MHz on the high reference: 9600 / 47.9984504 = 200.006, plus 1, truncated to N 201.
    double v = 48 * mhz / reference + 1;
    if (v > kMaxN) v = kMaxN;
    if (v < 0) v = 0;
    uint32_t n = static_cast<uint32_t>(v);
    // N 201 leaves 100 for byte 12 and makes byte 13 48 | 0x80 = 0xB0.
    uint32_t low = static_cast<uint32_t>(kM) | ((n & 1) ? kN0 : 0);
    // Byte 14 keeps its other bits; the program bit is ORed in together with the new PLL bytes.
    ModifyBlock(kControlReg, [n, low](Block& bytes) {
        bytes[kClearedReg] = 0;
        bytes[kPllHighReg] = n >> 1;
        bytes[kPllLowReg] = low;
        bytes[kControlReg] |= kProgram;
    });
}

double CYPCY28405Io::GetCpuClock() {
    int n = GetN();
    int m = GetM();
    int c = WholeMhz(GetDefaultCpuClock());
    // The whole-MHz strap stands in here, so a 166.9 strap shows as 166.0.
    if (n == 0 || m == 0) return RoundToTenth(c);
    // e.g. N 201, M 48 on a 200.0 strap: 201 × 47.9984504 / 48 = 200.99, shown as 201.0.
    return RoundToTenth(n * Reference(c) / m);
}

double CYPCY28405Io::GetHighestCpuClock() {
    double strapped;
    if (!ReadDefaultCpuClock(strapped)) return 0.0;
    // e.g. a 133.3 strap: 511 × 31.9989666 / 48 = 340.66, shown as 340.7; an unread strap gives
    // 0.0 above.
    return RoundToTenth(kMaxN * Reference(WholeMhz(strapped)) / kM);
}

double CYPCY28405Io::GetAgpClock(double) { return kAgpMhz; }

double CYPCY28405Io::GetPciClock(double) { return kPciMhz; }
