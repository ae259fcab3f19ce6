/*
 * ICS950218 driver. Dividers, M and N come through the shared ICS helpers with this chip's
 * registers and tables. Detection reads the identity byte at 7, and the default clock is a
 * software or strapped frequency select that indexes FreqTable.
 */
#include "hardware/clockgen/ICS950218Io.h"

namespace {
const uint32_t kIdentity = 0x28;  // byte 7
const uint32_t kWatchdogMask = 0x40;
const int32_t kFsSoftware = 0;          // byte 0
const int32_t kFsStrapped = 1;          // byte 1
const uint32_t kSoftwareSelect = 0x80;  // byte 0 bit 7
const uint32_t kSoftwareFs4 = 0x04;     // byte 0 bit 2
}  // namespace

const double ICS950218Io::FreqTable[32] = {
    102.0, 105.0, 108.0, 111.0, 114.0, 117.0, 120.0, 123.0, 126.0, 130.0, 136.0,
    140.0, 144.0, 148.0, 152.0, 156.0, 160.0, 164.0, 166.6, 170.0, 175.0, 180.0,
    185.0, 190.0, 66.8,  100.2, 133.6, 200.4, 66.6,  100.0, 200.0, 133.3,
};

ICS950218Io::ICS950218Io() {
    Name = "ICS950218";
    Description = "ICS Programmable Timing ControlHub";
}

int ICS950218Io::GetCpuDivider() { return DividerAt(IcsReg::kCpuDivider, 0, IcsDividerTable); }

int ICS950218Io::GetAgpDivider() { return DividerAt(IcsReg::kAgpDivider, 0, IcsDividerTable); }

int ICS950218Io::GetPciDivider() { return DividerAt(IcsReg::kPciDivider, 0, IcsPciDividerTable); }

int ICS950218Io::GetM() { return MFrom(IcsReg::kPllM, 1); }

int ICS950218Io::GetN() { return NFromPll(); }

bool ICS950218Io::Detect() {
    if (!Host) return false;
    Block bytes = {};
    ReadBytes(bytes, IcsReg::kIdentity7, 1);
    // A failed read leaves byte 7 at 0, which never equals 0x28, so detection fails.
    if (bytes[IcsReg::kIdentity7] != kIdentity) return false;
    if (!OnPlatform(false, HostRange::Intel)) return false;
    SetBlockByteCount();
    return true;
}

void ICS950218Io::SetWatchdogTimer(unsigned seconds) { SetWatchdogSteps(seconds); }

void ICS950218Io::EnableWatchdog(bool on) { SetWatchdogBits(on, kWatchdogMask); }

// FS 8..15 or 24..31 when software selects it in byte 0; the strapped byte 1 otherwise.
double ICS950218Io::GetDefaultCpuClock() {
    Block bytes = {};
    unsigned fs;
    {
        SMBusHold hold;
        ReadHeld(bytes, kFsSoftware, 1);
        // Both reads sit in one hold, and the strapped byte is read only when the software bit is
        // clear.
        if (bytes[kFsSoftware] & kSoftwareSelect) {
            // Bit 7 is set here, so bits 7:4 give 8..15 and bit 2 adds 16. Example: 0x94 gives 9 |
            // 0x10 = 25, which is FreqTable 100.2.
            fs = (bytes[kFsSoftware] >> 4) | ((bytes[kFsSoftware] & kSoftwareFs4) ? 0x10 : 0);
        } else {
            ReadHeld(bytes, kFsStrapped, 1);
            fs = bytes[kFsStrapped];
        }
    }
    // A failed read leaves zeros, so the strapped path ends at FreqTable[0].
    return FreqTable[fs & 0x1F];
}

void ICS950218Io::SetCpuClock(double mhz) { WriteN(FreqToN(mhz)); }

void ICS950218Io::WriteN(int n) { WritePllN(n, false); }
