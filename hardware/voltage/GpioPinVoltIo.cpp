#include "hardware/voltage/GpioPinVoltIo.h"

#include <charconv>
#include <cmath>
#include <string>

#include "hardware/access/Rounding.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"

namespace {

const char kVcoreKey[] = "GPIOOverVcore";
const char kVdimmKey[] = "GPIOOverVdimm";
const char kVcoreListKey[] = "GPIOOverVcoreList";
const char kVdimmListKey[] = "GPIOOverVdimmList";

const uint8_t kVendorIdRegister = 0x00;
const uint8_t kDeviceIdRegister = 0x02;
const uint32_t kBaseMask = 0xFFFE;  // bit 0 only marks I/O space

const double kDefaultDrop = 0.05;
const double kRestoredVdimm = 2.5;

// The bounds of a usable step list: a rise of 100 percent would double the core, and a DIMM
// supply lies under the 5-V rail its regulator makes it from.
const double kRiseCeiling = 100.0;
const double kVdimmCeiling = 5.0;

// The raise bands above the first, each from its floor (inclusive) to its ceiling; a default
// outside every band is its own target.
struct RaiseBand {
    double Floor, Ceiling, Target;
};
const double kFirstBandCeiling = 1.55;
const RaiseBand kUpperBands[] = {{1.55, 1.65, 1.675}, {1.65, 1.7, 1.7}, {1.7, 1.8, 1.85}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest leading decimal number of a piece, after blanks: sign, digits with one point,
// exponent. Hexadecimal, infinities and NaN have no such prefix, and a number too large for a
// double is none either; a piece without a number gives 0.
bool LeadingNumber(const std::string& piece, double& value) {
    value = 0.0;
    size_t i = 0, n = piece.size();
    while (i < n && (piece[i] == ' ' || piece[i] == '\t')) ++i;
    size_t start = i;
    if (i < n && (piece[i] == '+' || piece[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && IsDigit(piece[i])) ++i, ++digits;
    if (i < n && piece[i] == '.')
        for (++i; i < n && IsDigit(piece[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < n && (piece[i] == 'e' || piece[i] == 'E')) {
        size_t e = i + 1;
        if (e < n && (piece[e] == '+' || piece[e] == '-')) ++e;
        if (e < n && IsDigit(piece[e])) {
            while (e < n && IsDigit(piece[e])) ++e;
            i = e;
        }
    }
    std::string number = piece.substr(start, i - start);
    bool negative = number[0] == '-';
    size_t skip = (number[0] == '-' || number[0] == '+') ? 1 : 0;
    double magnitude = 0.0;
    auto result = std::from_chars(number.data() + skip, number.data() + number.size(), magnitude);
    if (result.ec != std::errc() || !std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// A list describes a voltage's steps only when it gives all four as numbers in that voltage's
// range; otherwise the pins would be driven to steps the list does not know, and every start
// would move the voltage. A core step's rise lies from 0 up to under the ceiling, and at least
// one step rises, or there is nothing to raise to and no telling the nominal step. A DIMM step's
// voltage lies above 0 and under its ceiling.
bool UsableRises(const double (&rises)[4]) {
    bool rising = false;
    for (double rise : rises) {
        if (!(rise >= 0 && rise < kRiseCeiling)) return false;
        if (rise > 0) rising = true;
    }
    return rising;
}

bool UsableVolts(const double (&volts)[4]) {
    for (double v : volts)
        if (!(v > 0 && v < kVdimmCeiling)) return false;
    return true;
}

}  // namespace

GpioPinVoltIo::GpioPinVoltIo(const GpioLeaf& leaf) : Leaf(leaf) {
    VcoreRegister = leaf.VcoreRegister;
    VcoreRegister2 = leaf.VcoreRegister2;
    VdimmRegister = leaf.VdimmRegister;
    VdimmLowRegister = leaf.VdimmLowRegister;
    VdimmHighRegister = leaf.VdimmHighRegister;
    VcoreOutRegister = leaf.VcoreOutRegister;
    VdimmOutRegister = leaf.VdimmOutRegister;
    Name = leaf.Name;
    Description = leaf.Description;
    VcoreEnabled = Support.ReadBoardInt(kVcoreKey, 0) != 0;
    VdimmEnabled = Support.ReadBoardInt(kVdimmKey, 0) != 0;
    if (VcoreEnabled) VcoreEnabled = ReadVcoreList();
    if (VdimmEnabled) VdimmEnabled = ReadVdimmList();
}

int GpioPinVoltIo::ParseStepList(const AnsiString& text, double (&entries)[4]) {
    for (double& entry : entries) entry = 0.0;
    const std::string& list = text.str();
    size_t next = 0, filled = 0;
    int numbers = 0;
    while (next <= list.size() && filled < 4) {
        size_t comma = list.find(',', next);
        if (comma == std::string::npos) comma = list.size();
        if (comma > next && LeadingNumber(list.substr(next, comma - next), entries[filled++]))
            ++numbers;
        next = comma + 1;
    }
    return numbers;
}

bool GpioPinVoltIo::ReadVcoreList() {
    return ParseStepList(Support.ReadBoardString(kVcoreListKey), VcoreSteps) == 4 &&
           UsableRises(VcoreSteps);
}

bool GpioPinVoltIo::ReadVdimmList() {
    return ParseStepList(Support.ReadBoardString(kVdimmListKey), VdimmSteps) == 4 &&
           UsableVolts(VdimmSteps);
}

// The nominal voltage is measured only on the bridge that is there: a rejected candidate would
// read pins at a base its absent device does not hold.
bool GpioPinVoltIo::Detect() {
    if (ReadPciConfigWord(0, Leaf.Device, Leaf.Function, kVendorIdRegister) != Leaf.VendorId)
        return false;
    if (ReadPciConfigWord(0, Leaf.Device, Leaf.Function, kDeviceIdRegister) != Leaf.DeviceId)
        return false;
    if (VcoreEnabled) DefaultVcore = GetDefaultVcore();
    return true;
}

bool GpioPinVoltIo::ReadMonitor(double& volts) {
    return Support.HwMonitor && Support.HwMonitor->GetVCoreA(volts);
}

// The measured voltage with the rise of the present step taken out. Without a reading, or with a
// step whose rise leaves nothing to divide by, there is no nominal voltage (0).
double GpioPinVoltIo::GetDefaultVcore() {
    if (!VcoreEnabled) return 0.0;
    double measured = 0;
    if (!ReadMonitor(measured)) return 0.0;
    double share = 100 + VcoreSteps[GetVcoreStep()];
    if (!(share > 0)) return 0.0;
    double nominal = measured * 100 / share;
    if (Leaf.AddsDefaultDrop) nominal += kDefaultDrop;
    return RoundByPattern(nominal, "00.00");
}

// The regulator settles before the monitor is read; a monitor that gives no reading is asked
// first, so that there is no wait for nothing.
double GpioPinVoltIo::GetCurrentVcore() {
    if (!VcoreEnabled) return 0.0;
    double volts = 0;
    if (!ReadMonitor(volts)) return 0.0;
    Pause(Leaf.SettleMs);
    if (!ReadMonitor(volts)) return 0.0;
    return volts;
}

double GpioPinVoltIo::GetVdimm() {
    if (!VdimmEnabled) return 0.0;
    return VdimmSteps[GetVdimmStep()];
}

// Without a nominal voltage to rise from there is no step to choose.
void GpioPinVoltIo::SetVcore(double volts) {
    if (!VcoreEnabled) return;
    const double d = DefaultVcore;
    if (!std::isfinite(d) || !(d > 0) || !(volts >= d)) return;
    double rise = (volts - d) * 100 / d;
    int step = 3;
    for (int i = 0; i < 4; ++i) {
        if (rise >= VcoreSteps[i]) {
            step = i;
            break;
        }
    }
    SetVcoreStep(Leaf.WrittenVcoreStep[step]);
}

// Exact equality: the targets are the list's own numbers. A target not in the list takes step 3.
void GpioPinVoltIo::SetVdimm(double volts) {
    if (!VdimmEnabled) return;
    int step = 3;
    for (int i = 0; i < 4; ++i) {
        if (VdimmSteps[i] == volts) {
            step = i;
            break;
        }
    }
    SetVdimmStep(step);
}

double GpioPinVoltIo::RaiseTarget(double d) const {
    if (d >= Leaf.FirstBandFloor && d < kFirstBandCeiling) return Leaf.FirstBandTarget;
    for (const RaiseBand& band : kUpperBands)
        if (d >= band.Floor && d < band.Ceiling) return band.Target;
    return d;
}

// Always from the nominal voltage, so a second raise sets what the first did.
void GpioPinVoltIo::RaiseVcore() {
    if (VcoreEnabled) SetVcore(RaiseTarget(DefaultVcore));
}

void GpioPinVoltIo::RaiseVdimm() {
    if (VdimmEnabled) SetVdimm(Leaf.RaisedVdimm);
}

void GpioPinVoltIo::RestoreVcore() {
    if (VcoreEnabled) SetVcore(DefaultVcore);
}

void GpioPinVoltIo::RestoreVdimm() {
    if (VdimmEnabled) SetVdimm(kRestoredVdimm);
}

GpioPinVoltIo::Pins GpioPinVoltIo::VcorePins() const {
    int32_t write = VcoreOutRegister != Unset ? VcoreOutRegister : VcoreRegister;
    return {
        {{VcoreRegister, write, &Leaf.Vcore[0]}, {VcoreRegister2, VcoreRegister2, &Leaf.Vcore[1]}}};
}

GpioPinVoltIo::Pins GpioPinVoltIo::VdimmPins() const {
    int32_t first = VdimmRegister != Unset ? VdimmRegister : VdimmLowRegister;
    int32_t write = VdimmOutRegister != Unset ? VdimmOutRegister : first;
    return {
        {{first, write, &Leaf.Vdimm[0]}, {VdimmHighRegister, VdimmHighRegister, &Leaf.Vdimm[1]}}};
}

uint32_t GpioPinVoltIo::GpioBase() {
    return ReadPciConfigWord(0, Leaf.BaseDevice, Leaf.BaseFunction, Leaf.BaseRegister) & kBaseMask;
}

// A byte whose read fails gives no step bits.
int GpioPinVoltIo::ReadStep(const Pins& pins) {
    uint32_t base = GpioBase();
    if (base == 0) return 0;
    int step = 0;
    for (const PinByte& byte : pins.Bytes) {
        uint32_t value = 0;
        if (byte.Read == Unset || !ReadPortByte(base + byte.Read, value)) continue;
        const StepByte& rule = *byte.Rule;
        step |= ((value >> rule.Shift) & rule.Mask) << rule.Place;
    }
    return step & 3;
}

// Every byte is read before any is written; a write built on a failed read would put bits the
// pins never held, so then nothing is written.
void GpioPinVoltIo::WriteStep(const Pins& pins, int step) {
    uint32_t base = GpioBase();
    if (base == 0) return;
    step &= 3;
    uint32_t values[2] = {};
    for (int i = 0; i < 2; ++i) {
        const PinByte& byte = pins.Bytes[i];
        if (byte.Read != Unset && !ReadPortByte(base + byte.Read, values[i])) return;
    }
    for (int i = 0; i < 2; ++i) {
        const PinByte& byte = pins.Bytes[i];
        if (byte.Read == Unset) continue;
        const StepByte& rule = *byte.Rule;
        WritePortByte(base + byte.Write, (values[i] & rule.Keep[step]) | rule.Set[step]);
    }
}

int GpioPinVoltIo::GetVcoreStep() { return ReadStep(VcorePins()); }

int GpioPinVoltIo::GetVdimmStep() { return ReadStep(VdimmPins()); }

void GpioPinVoltIo::SetVcoreStep(int step) { WriteStep(VcorePins(), step); }

void GpioPinVoltIo::SetVdimmStep(int step) { WriteStep(VdimmPins(), step); }
