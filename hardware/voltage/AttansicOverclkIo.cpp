#include "hardware/voltage/AttansicOverclkIo.h"

#include <stddef.h>

#include "hardware/hub/PciMchIo.h"
#include "hardware/manager/MSupport.h"
#include "hardware/smbus/SMBusHold.h"
#include "hardware/smbus/SMBusHosts.h"

namespace {

const char kDescription[] = "Attansic Jumper Free Over Clock Controller";
const int32_t kDimmControlRegister = 5;
const uint32_t kNoChip = 0xFF;
const uint32_t kVidMask = 0x1F;
const uint32_t kProgrammed = 0x20;
const double kRaisedVdimm = 2.7;
const double kDefaultVdimm = 2.5;

// The raise of the core voltage: the first band that holds the default gives the target. Lower
// bounds are inclusive, upper ones exclusive; a default outside every band is written as it is.
struct RaiseBand {
    double from, below, target;
};
const RaiseBand kRaiseBands[] = {
    {1.45, 1.55, 1.65},
    {1.55, 1.65, 1.675},
    {1.65, 1.7, 1.7},
    {1.7, 1.8, 1.85},
};

// The index of the entry equal to volts, or -1: a value that is no entry writes nothing.
template <size_t N>
int IndexOf(const double (&table)[N], double volts) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == volts) return static_cast<int>(i);
    return -1;
}

double VidVolts(uint32_t value) { return OverclkVidTable[value & kVidMask]; }

}  // namespace

AttansicOverclkIo::AttansicOverclkIo(const char* name, bool athlonPlatform)
    : I2cOverclkIo(NewSMBusHost(SMBusOwner::VoltageControl)), AthlonPlatform(athlonPlatform) {
    Name = name;
    Description = kDescription;
}

bool AttansicOverclkIo::ReadRegister(int32_t reg, uint32_t& value) {
    return Host->ReadByte(value, reg);
}

bool AttansicOverclkIo::Detect() {
    if (!Host) return false;
    bool answers;
    {
        SMBusHold hold;
        uint32_t value;
        answers = ReadRegister(DefaultVidRegister, value) && value != kNoChip;
    }
    if (!answers || !Support.Mch || Support.Mch->IsAthlonChipset() != AthlonPlatform) return false;
    // A second read that fails gives 0.0, which is no VID entry: never a default to raise from.
    DefaultVcore = GetDefaultVcore();
    return IndexOf(OverclkVidTable, DefaultVcore) >= 0;
}

double AttansicOverclkIo::GetDefaultVcore() {
    if (!Host) return 0.0;
    SMBusHold hold;
    uint32_t value;
    if (!ReadRegister(DefaultVidRegister, value)) return 0.0;
    return VidVolts(value);
}

// Any non-zero value of the VID register counts as programmed.
double AttansicOverclkIo::GetCurrentVcore() {
    if (!Host) return 0.0;
    SMBusHold hold;
    uint32_t value;
    if (!ReadRegister(VidRegister, value)) return 0.0;
    if (value == 0 && !ReadRegister(DefaultVidRegister, value)) return 0.0;
    return VidVolts(value);
}

double AttansicOverclkIo::GetVdimm() {
    if (!Host) return 0.0;
    SMBusHold hold;
    uint32_t value;
    if (!ReadRegister(DimmRegister, value)) return 0.0;
    return OverclkDimmTable[DimmField(value)];
}

void AttansicOverclkIo::SetVcore(double volts) {
    int code = IndexOf(OverclkVidTable, volts);
    if (code < 0 || !Host) return;
    SMBusHold hold;
    Host->WriteByte(static_cast<uint32_t>(code) | kProgrammed, VidRegister);
}

// The field is written back only over a value that was read: a failed read would otherwise
// clear the other bits of register 6.
void AttansicOverclkIo::SetVdimm(double volts) {
    int field = IndexOf(OverclkDimmTable, volts);
    if (field < 0 || !Host) return;
    SMBusHold hold;
    Host->WriteByte(0, kDimmControlRegister);
    uint32_t value;
    if (!ReadRegister(DimmRegister, value)) return;
    Host->WriteByte(WithDimmField(value, static_cast<uint32_t>(field)), DimmRegister);
}

// Always from the stored default, never from the present setting.
void AttansicOverclkIo::RaiseVcore() {
    double target = DefaultVcore;
    for (const RaiseBand& band : kRaiseBands) {
        if (DefaultVcore >= band.from && DefaultVcore < band.below) {
            target = band.target;
            break;
        }
    }
    SetVcore(target);
}

void AttansicOverclkIo::RaiseVdimm() { SetVdimm(kRaisedVdimm); }

void AttansicOverclkIo::RestoreVcore() { SetVcore(DefaultVcore); }

void AttansicOverclkIo::RestoreVdimm() { SetVdimm(kDefaultVdimm); }
