/*
 * ICS950910 driver: detection by either of two identity bytes on a VIA host with a hub that is not
 * Athlon, a default clock from its own FreqTable, and N writes through WritePllN.
 */
#include "hardware/clockgen/ICS950910Io.h"

namespace {
const uint32_t kIdentity6 = 0x01;
const uint32_t kIdentity7 = 0x10;
}  // namespace

const double ICS950910Io::FreqTable[32] = {
    102.0, 105.0,  108.0, 111.0,  114.0, 117.0,  120.0, 123.0,  126.0,  130.0,  133.9,
    140.0, 144.0,  148.0, 152.0,  156.0, 105.0,  140.0, 210.0,  174.99, 80.0,   106.66,
    160.0, 133.33, 100.0, 133.33, 200.0, 166.66, 100.0, 133.33, 200.0,  166.66,
};

ICS950910Io::ICS950910Io() {
    Name = "ICS950910";
    Description = "ICS Programmable Timing Control Hub for P4";
}

bool ICS950910Io::Detect() {
    if (!Host) return false;
    Block bytes = {};
    ReadBytes(bytes, IcsReg::kIdentity6, 2);
    // Rejects only when both bytes differ; a failed read leaves both at 0 and so always rejects.
    if (bytes[IcsReg::kIdentity6] != kIdentity6 && bytes[IcsReg::kIdentity7] != kIdentity7)
        return false;
    if (!OnPlatform(false, HostRange::Via)) return false;
    SetBlockByteCount();
    return true;
}

// The strapped select is masked to FreqTable's 32 entries.
double ICS950910Io::GetDefaultCpuClock() { return FreqTable[StrappedFs() & 0x1F]; }

void ICS950910Io::SetCpuClock(double mhz) { WriteN(FreqToN(mhz)); }

void ICS950910Io::WriteN(int n) { WritePllN(n, true); }
