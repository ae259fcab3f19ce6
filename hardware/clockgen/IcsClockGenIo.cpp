/*
 * Converts between the three PLL fields of an ICS clock chip and a CPU clock. GetCpuClock and
 * GetHighestCpuClock run the forward formula on the divider, N and M read from the chip. FreqToN
 * runs the inverse to find the N for a wanted clock, and WritePllN puts that N back with M kept.
 * The remaining helpers read single register fields or change the watchdog bytes through
 * ModifyBytes, for the chip classes built on this one.
 */
#include "hardware/clockgen/IcsClockGenIo.h"

#include "hardware/access/Rounding.h"

namespace {
const double kReferenceMhz = 14.31818;
// 1 / 14.31818, as the inverse has always used it.
const long double kInverseReference = 0.06984127871000365L;
const uint32_t kProgramBit = 0x80;  // byte 10
}  // namespace

double IcsClockGenIo::GetCpuClock() {
    int divider = GetCpuDivider();
    // A divider of 0 returns 0.0 before N and M are read, so Forward never divides by it.
    if (divider == 0) return 0.0;
    int n = GetN();
    int m = GetM();
    return Forward(n, divider, m);
}

double IcsClockGenIo::Forward(int n, int divider, int m) {
    // Example: N = 138, divider 2 and M = 5 give 146 × 14.31818 / 2 = 1045.23, then / 7 = 149.318,
    // rounded to 149.3.
    double t = (n + 8) * kReferenceMhz / divider;
    double cpu = t / (m + 2);
    return RoundToTenth(cpu);
}

double IcsClockGenIo::GetHighestCpuClock() {
    ReadCheck reads;
    int divider = GetCpuDivider();
    int m = GetM();
    // The ReadCheck covers both reads; a failure of either, or a divider of 0, gives 0.0 instead
    // of a clock.
    if (!reads.AllSucceeded() || divider == 0) return 0.0;
    return Forward(MaxN, divider, m);
}

int IcsClockGenIo::DividerOfBand(double x, const BandDividers& table) {
    // Bands are tested in order and the first match wins; from is inclusive and below is
    // exclusive, so a value equal to one band's below goes to the next band.
    if (x <= table.lowestTop) return table.lowest;
    for (unsigned i = 0; i < table.count; ++i)
        if (x >= table.bands[i].from && x < table.bands[i].below) return table.bands[i].divider;
    return table.otherwise;
}

// Extended from the first product on, as the x87 computes it; only the result is a double.
double IcsClockGenIo::Feedback(int m, int divider, double mhz) {
    long double c = (m + 2) * (divider * static_cast<long double>(mhz)) * kInverseReference - 8;
    return static_cast<double>(c);
}

int IcsClockGenIo::FreqToN(double mhz) {
    ReadCheck reads;
    int divider = GetCpuDivider();
    int m = GetM();
    if (!reads.AllSucceeded()) return kNoN;
    double c = Feedback(m, divider, mhz);
    // Example: 149.3 MHz with M = 5 and divider 2 gives 7 × 298.6 × 0.0698413 − 8 = 137.98, which
    // rounds to 138. A divider of 0 gives −8, which is kept at 0.
    if (c > MaxN) c = MaxN;
    if (c < 0) c = 0;
    return RoundToWhole(c);
}

void IcsClockGenIo::SetBlockByteCount() {
    Block bytes = {};
    SMBusHold hold;
    ReadHeld(bytes, 0, 0);
    bytes[IcsReg::kByteCount] = IcsReg::kByteCountValue;
    WriteHeld(bytes, IcsReg::kByteCount, 1);
}

int IcsClockGenIo::DividerAt(int32_t byte, unsigned shift, const int32_t* table) {
    Block bytes = {};
    ReadBytes(bytes, byte, 1);
    return table[(bytes[byte] >> shift) & 0xF];
}

int IcsClockGenIo::MFrom(int32_t first, uint32_t count) {
    Block bytes = {};
    ReadBytes(bytes, first, count);
    return static_cast<int>(bytes[IcsReg::kPllM] & IcsReg::kMMask);
}

int IcsClockGenIo::NFromPll() {
    Block bytes = {};
    ReadBytes(bytes, IcsReg::kPllM, 2);
    // Example: byte 11 = 0x85 and byte 12 = 0x2C give N = 0x100 + 0x2C = 300, while M = 5 comes
    // from the low seven bits.
    return static_cast<int>(((bytes[IcsReg::kPllM] & IcsReg::kN8) << 1) + bytes[IcsReg::kPllN]);
}

void IcsClockGenIo::WritePllN(int n, bool programBit) {
    if (n == kNoN) return;
    uint32_t value = static_cast<uint32_t>(n);
    auto setN = [value, programBit](Block& bytes) {
        if (programBit) bytes[IcsReg::kWatchdogControl] |= kProgramBit;
        // Example: N = 300 (0x12C) with M = 5 gives byte 11 = 0x85 and byte 12 = 0x2C.
        bytes[IcsReg::kPllM] = (bytes[IcsReg::kPllM] & IcsReg::kMMask) | ((value & 0x100) >> 1);
        bytes[IcsReg::kPllN] = value & 0xFF;
    };
    if (programBit) ModifyBytes(IcsReg::kWatchdogControl, 3, setN);
    else ModifyBytes(IcsReg::kPllM, 2, setN);
}

void IcsClockGenIo::SetWatchdogSteps(unsigned seconds) {
    ModifyBytes(IcsReg::kWatchdogTime, 1, [seconds](Block& bytes) {
        // Example: 29 seconds gives 29000 / 290 = 100 steps; integer division drops any remainder.
        bytes[IcsReg::kWatchdogTime] = seconds * 1000 / IcsReg::kWatchdogStepMs;
    });
}

void IcsClockGenIo::SetWatchdogBits(bool on, uint32_t mask) {
    ModifyBytes(IcsReg::kWatchdogControl, 1, [on, mask](Block& bytes) {
        uint32_t& control = bytes[IcsReg::kWatchdogControl];
        control = on ? (control | mask) : (control & ~mask);
    });
}

unsigned IcsClockGenIo::StrappedFs() {
    Block bytes = {};
    ReadBytes(bytes, 0, 5);
    // Example: byte 1 = 0x04 and byte 4 = 0xA0 give 16 + 10 = FS 26.
    return ((bytes[IcsReg::kFsHigh] & 4) << 2) + (bytes[IcsReg::kFsLow] >> 4);
}
