/*
 * ICS950905 driver: dividers, M and N come through the shared ICS helpers, with the AGP index in
 * bits 7:4. Detection uses the identity byte and the byte count, and the default clock is the
 * strapped select looked up in FreqTable.
 */
#include "hardware/clockgen/ICS950905Io.h"

namespace {
const uint32_t kIdentity = 0xFF;     // byte 7
const uint32_t kOtherByteCount = 8;  // byte 8 of a chip that is not this one
const uint32_t kWatchdogMask = 0x60;
const unsigned kAgpShift = 4;
const uint32_t kMTransfer = 12;  // M is read with bytes 0..11
}  // namespace

const double ICS950905Io::FreqTable[32] = {
    102.0, 105.0, 108.0, 111.0, 114.0, 117.0, 120.0, 123.0, 126.0, 130.0, 133.9,
    140.0, 144.0, 148.0, 152.0, 156.0, 160.0, 164.0, 166.6, 170.0, 175.0, 180.0,
    185.0, 190.0, 66.8,  100.9, 133.6, 200.4, 66.6,  100.0, 200.0, 133.3,
};

ICS950905Io::ICS950905Io() {
    Name = "ICS950905";
    Description = "ICS Programmable Timing Control Hub for P4";
}

int ICS950905Io::GetCpuDivider() { return DividerAt(IcsReg::kCpuDivider, 0, IcsDividerTable); }

int ICS950905Io::GetAgpDivider() {
    // Shift 4 takes the index from bits 7:4 of the AGP byte.
    return DividerAt(IcsReg::kAgpDivider, kAgpShift, IcsDividerTable);
}

int ICS950905Io::GetPciDivider() { return DividerAt(IcsReg::kPciDivider, 0, IcsPciDividerTable); }

int ICS950905Io::GetM() { return MFrom(0, kMTransfer); }

int ICS950905Io::GetN() { return NFromPll(); }

bool ICS950905Io::Detect() {
    if (!Host) return false;
    Block bytes = {};
    ReadBytes(bytes, IcsReg::kIdentity7, 2);
    // Bytes 7 and 8 arrive in one read. A failed read leaves byte 7 at 0, not 0xFF, so detection
    // fails before the byte count is checked.
    if (bytes[IcsReg::kIdentity7] != kIdentity || bytes[IcsReg::kByteCount] == kOtherByteCount)
        return false;
    if (!OnPlatform(false, HostRange::Via)) return false;
    // SetBlockByteCount runs only after every test has passed.
    SetBlockByteCount();
    return true;
}

void ICS950905Io::SetWatchdogTimer(unsigned seconds) { SetWatchdogSteps(seconds); }

void ICS950905Io::EnableWatchdog(bool on) { SetWatchdogBits(on, kWatchdogMask); }

// Masked to 0..31, FreqTable's size.
double ICS950905Io::GetDefaultCpuClock() { return FreqTable[StrappedFs() & 0x1F]; }

void ICS950905Io::SetCpuClock(double mhz) { WriteN(FreqToN(mhz)); }

void ICS950905Io::WriteN(int n) { WritePllN(n, false); }
