/*
 * Groundwork for the Cypress clock generators: detection tests, single-byte reads and
 * read-modify-writes each inside one Hold, and the 48 MHz group's PLL arithmetic, nominal default,
 * watchdog timer and enable. CpuClock48 runs the leaf's GetN and GetM through Clock48.
 * SetCpuClock48 inverts that formula and writes N and M in one block read-modify-write.
 */
#include "hardware/clockgen/CypressClockGenIo.h"

#include <windows.h>

#include "hardware/access/Rounding.h"

namespace {
// The chips take the next transaction only after this pause.
const DWORD kSettleMs = 10;
const double kReference48 = 48.00741;
// M's two values: the finer divider up to kFineLimitMhz, the coarser one above it.
const int kFineM = 93;
const int kCoarseM = 45;
const double kFineLimitMhz = 129.0;
const int kMaxN48 = 0xFF;
const uint32_t kExtra48 = 0x10;  // byte 10 of the CY28349
const int32_t kExtraReg48 = 10;
// From this many seconds on the timer counts 2.5-s units, below it 150-ms units.
const unsigned kLongFormSeconds = 5;
const unsigned kShortUnitMs = 150;
}  // namespace

CypressClockGenIo::CypressClockGenIo() { Description = "CYPRESS Programmable Timing ControlHub"; }

// Sleep runs in the destructor body, before hold_ is destroyed, so the semaphore is still held
// during the pause.
CypressClockGenIo::Hold::~Hold() { Sleep(kSettleMs); }

// Host is tested first because ReadChipByte uses it, and no test writes anything.
bool CypressClockGenIo::DetectChip(int32_t reg, uint32_t identity, Hub hub, HostRange range) {
    if (!Host) return false;
    if (ReadChipByte(reg) != identity) return false;
    if (!HubPresent()) return false;
    if (hub != Hub::Any && !HubIsAthlon(hub == Hub::Athlon)) return false;
    return HostKindIn(range);
}

// A failed read leaves 0, and ReadByteHeld counts it for any enclosing ReadCheck.
uint32_t CypressClockGenIo::ReadChipByte(int32_t reg) {
    uint32_t value = 0;
    Hold hold;
    ReadByteHeld(value, CypressReg::kByteMode | reg);
    return value;
}

// There is no bound check: only the last band's kNoLimit stops the scan for every clock. Against a
// first band {100, false, 3}, a clock of 100.0 is not below 100 and falls to the next band.
int CypressClockGenIo::BandDivider(const Band* bands) {
    double x = GetCpuClock();
    const Band* band = bands;
    while (!(band->inclusive ? x <= band->limit : x < band->limit)) ++band;
    return band->divider;
}

double CypressClockGenIo::CpuClock48() {
    int n = GetN();
    int m = GetM();
    return Clock48(n, m);
}

// Example: N 255 and M 45 give 258 x 48.00741 / 48 = 258.04, so 258.0.
double CypressClockGenIo::Clock48(int n, int m) {
    return RoundToTenth((n + 3) * kReference48 / (m + 3));
}

// Every member takes the coarser M above 129 MHz, where the highest clock lies.
double CypressClockGenIo::HighestClock48() { return Clock48(kMaxN48, kCoarseM); }

int CypressClockGenIo::M48For(double mhz) { return mhz > kFineLimitMhz ? kCoarseM : kFineM; }

// Example: 133.3 MHz with M 45 gives 48 x 133.3 / 48.00741 - 3 = 130.28, so N is 130. ModifyBlock
// writes only when the read reached byte 14, which also covers byte 10.
void CypressClockGenIo::SetCpuClock48(double mhz, int m, bool extra) {
    double v = (m + 3) * mhz * (1 / kReference48) - 3;
    if (v > kMaxN48) v = kMaxN48;
    if (v < 0) v = 0;
    uint32_t n = static_cast<uint32_t>(RoundToWhole(v));
    uint32_t control = static_cast<uint32_t>(m) | CypressReg::kProgram48;
    ModifyBlock(CypressReg::kPllM48, [n, control, extra](Block& bytes) {
        bytes[CypressReg::kPllN48] = n;
        bytes[CypressReg::kPllM48] = control;
        if (extra) bytes[kExtraReg48] = kExtra48;
    });
}

// Both reads share one hold, which closes before GetCpuClock takes its own, since holds do not
// nest. A failed read leaves control at 0, so the table is used; bits 7:3 of fs give its index
// 0..31.
double CypressClockGenIo::NominalDefault48(int32_t fsReg, bool fsFirst, const double* table) {
    uint32_t fs = 0, control = 0;
    {
        Hold hold;
        int32_t first = fsFirst ? fsReg : CypressReg::kPllM48;
        int32_t second = fsFirst ? CypressReg::kPllM48 : fsReg;
        ReadByteHeld(fsFirst ? fs : control, CypressReg::kByteMode | first);
        ReadByteHeld(fsFirst ? control : fs, CypressReg::kByteMode | second);
    }
    double x = (control & CypressReg::kProgram48) ? GetCpuClock() : table[(fs >> 3) & 0x1F];
    return Nominal48(x);
}

double CypressClockGenIo::Nominal48(double mhz) {
    // Example: 133.3 gives 134.0, and 129.9 gives 100.0.
    if (mhz >= 163) return 167.0;
    if (mhz >= 130) return 134.0;
    return 100.0;
}

// Example: 10 s gives count 4, field 8 and byte top | 0x09; 3 s gives count 20 and field 0x28. A
// count above 31 keeps only its low five bits.
uint32_t CypressClockGenIo::TimerForm(uint32_t byte, unsigned seconds, bool clearTop) {
    if (seconds >= kLongFormSeconds) {
        unsigned count = seconds * 2 / 5;  // seconds x 0.4, truncated
        uint32_t top = clearTop ? 0 : (byte & CypressReg::kTimerTopBits);
        return top | ((count * 2) & CypressReg::kTimerCountBits) | CypressReg::kTimerLongUnit;
    }
    unsigned count = seconds * 1000 / kShortUnitMs;
    return (byte & CypressReg::kTimerTopBits) | ((count * 2) & CypressReg::kTimerCountBits);
}

void CypressClockGenIo::SetTimer48(int32_t reg, unsigned seconds, bool clearTop) {
    ModifyChipByte(
        reg, [seconds, clearTop](uint32_t byte) { return TimerForm(byte, seconds, clearTop); });
}

// Off replaces the whole byte with offValue rather than clearing bits.
void CypressClockGenIo::EnableWatchdog48(bool on, uint32_t offValue) {
    ModifyChipByte(CypressReg::kWatchdog48, [on, offValue](uint32_t byte) {
        return on ? (byte | CypressReg::kWatchdogOn48) : offValue;
    });
}
