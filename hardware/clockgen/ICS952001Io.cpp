/*
 * Variant of the ICS952005 driver for the "KQX" board. Detect accepts the chip only on that board,
 * and as its last step sets the program bit in byte 10. A new N is written to bytes 11 and 12
 * alone. The default CPU clock and the default memory clock are taken from the band that the
 * present clock falls in.
 */
#include "hardware/clockgen/ICS952001Io.h"

#include "hardware/access/Rounding.h"

namespace {
const char kBoardModel[] = "KQX";
const uint32_t kProgramBit = 0x80;  // byte 10
const unsigned kMemoryShift = 4;    // byte 15 bits 7:4
}  // namespace

ICS952001Io::ICS952001Io() {
    Name = "ICS952001";
    Description = "ICS Programmable Timing Control Hub for P4";
}

const char* ICS952001Io::BoardModel() const { return kBoardModel; }

bool ICS952001Io::Detect() {
    if (!OnItsBoard()) return false;
    ModifyBytes(IcsReg::kWatchdogControl, 1,
                [](Block& bytes) { bytes[IcsReg::kWatchdogControl] |= kProgramBit; });
    return true;
}

// Between the bands (129 to 130, 160 to 161) and below 98 MHz the present clock is its own
// default.
double ICS952001Io::GetDefaultCpuClock() {
    double x = GetCpuClock();
    double mhz = x;
    // Example: a present clock of 115.2 MHz lies in 98 to 129 and gives 100.0, and 140 MHz gives
    // 133.3.
    if (x >= 98.0 && x <= 129.0) mhz = 100.0;
    else if (x >= 130.0 && x <= 160.0) mhz = 133.3;
    else if (x >= 161.0) mhz = 200.0;
    return RoundToTenth(mhz);
}

void ICS952001Io::SetCpuClock(double mhz) { WriteN(FreqToN(mhz)); }

void ICS952001Io::WriteN(int n) { ProgramN(n, false); }

double ICS952001Io::GetDefaultMemClock() {
    Block bytes = {};
    ReadBytes(bytes, IcsReg::kCpuDivider, 1);
    int m = IcsDividerTable[(bytes[IcsReg::kCpuDivider] >> kMemoryShift) & 0xF];
    double d = GetDefaultCpuClock();
    int k = GetCpuDivider();
    // c is the CPU divider times the default CPU clock, over the memory divider. For c = 133.3 the
    // band 131 to 160 gives 133.0, and any c outside both bands, 130.5 included, gives 166.0.
    double c = k * d / m;
    double mhz = 166.0;
    if (c >= 99.0 && c <= 130.0) mhz = 100.0;
    else if (c >= 131.0 && c <= 160.0) mhz = 133.0;
    return RoundToTenth(mhz);
}
