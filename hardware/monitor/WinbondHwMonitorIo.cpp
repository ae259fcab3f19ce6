#include "hardware/monitor/WinbondHwMonitorIo.h"

namespace {

const char kDescription[] = "Winbond Super I/O( including H/W Monitor )";

const uint32_t kRegTemp1 = 0x27;
const uint32_t kRegFan1Count = 0x28;
const uint32_t kRegFan2Count = 0x29;
const uint32_t kRegFanDivisor = 0x47;  // bits 5:4 fan 1, bits 7:6 fan 2
const uint32_t kRegBankSelect = 0x4E;  // bits 2:0 the bank, bit 7 the vendor id's high byte
const uint32_t kRegVendorId = 0x4F;
const uint32_t kBankKeep = 0xF8;
const uint32_t kVendorHighByte = 0x80;
const uint32_t kVendorId = 0x5CA3;

// Bank 0.
const uint32_t kRegChipId = 0x58;
const uint32_t kRegDivisorBit2 = 0x5D;  // bit 5 fan 1, bit 6 fan 2
// Bank 1: temperature 2, the upper eight bits and (bit 7) the ninth.
const uint32_t kRegTemp2High = 0x50;
const uint32_t kRegTemp2Low = 0x51;
const uint32_t kTemp2Sign = 0x100;

const uint32_t kUnbanked = 0xFF;  // the register is outside the banked window

// The voltage the chip lifts its negative inputs towards.
const double kNegativeReference = 3.6;

struct VoltageInput {
    uint32_t Bank;
    uint32_t Register;
    bool Negative;
};

// In Rail order.
const VoltageInput kVoltageInputs[ISAHwMonitorIo::RailCount] = {
    {kUnbanked, 0x20, false},  // VCoreA
    {kUnbanked, 0x21, false},  // VCoreB
    {kUnbanked, 0x22, false},  // +3.3 V
    {kUnbanked, 0x23, false},  // +5 V
    {kUnbanked, 0x24, false},  // +12 V
    {kUnbanked, 0x25, true},   // -12 V
    {kUnbanked, 0x26, true},   // -5 V
    {5, 0x51, false},          // battery
    {5, 0x50, false},          // +5 V standby
};

// In Rail order; the same on both chips.
const ISAHwMonitorIo::ResistorPair kDividers[ISAHwMonitorIo::RailCount] = {
    {0, 0}, {0, 0}, {0, 0}, {68, 100}, {28, 10}, {232, 56}, {120, 56}, {0, 0}, {17, 33},
};

}  // namespace

struct WinbondHwMonitorIo::Fan {
    Item Enable;
    uint32_t CountRegister;
    uint32_t DivisorShift;  // of the code's bits 1:0 in register 0x47
    uint32_t Bit2Shift;     // of the code's bit 2 in register 0x5D
};

WinbondHwMonitorIo::WinbondHwMonitorIo(const char* name, uint32_t chipId, bool hasVCoreB)
    : ISAHwMonitorIo(name, kDescription), ChipId(chipId), HasVCoreB(hasVCoreB) {
    for (int rail = 0; rail < RailCount; ++rail) Dividers[rail] = kDividers[rail];
}

bool WinbondHwMonitorIo::Detect() {
    WriteRegister(kRegBankSelect, kVendorHighByte);
    uint32_t chipId = ReadRegister(kRegChipId);
    uint32_t high = ReadRegister(kRegVendorId);
    WriteRegister(kRegBankSelect, 0);
    uint32_t low = ReadRegister(kRegVendorId);
    return (high << 8 | low) == kVendorId && chipId == ChipId;
}

void WinbondHwMonitorIo::SelectBank(uint32_t bank) {
    WriteRegister(kRegBankSelect, (ReadRegister(kRegBankSelect) & kBankKeep) | bank);
}

bool WinbondHwMonitorIo::GetTempSensor1(double& celsius) {
    if (!Enabled(TempSensor1Item)) return false;
    Hold hold(*this);
    celsius = TemperatureFrom8Bits(ReadRegister(kRegTemp1));
    return true;
}

// Nine bits in half degrees; a negative one shows as 0, and the half degree is dropped.
bool WinbondHwMonitorIo::GetTempSensor2(double& celsius) {
    if (!Enabled(TempSensor2Item)) return false;
    Hold hold(*this);
    SelectBank(1);
    uint32_t high = ReadRegister(kRegTemp2High);
    uint32_t low = ReadRegister(kRegTemp2Low);
    uint32_t halves = high * 2 + (low >> 7);
    celsius = Rounded((halves & kTemp2Sign) ? 0.0 : halves / 2);
    return true;
}

bool WinbondHwMonitorIo::GetFan1(int32_t& rpm) {
    static const Fan kFan1 = {Fan1Item, kRegFan1Count, 4, 5};
    return ReadFan(kFan1, rpm);
}

bool WinbondHwMonitorIo::GetFan2(int32_t& rpm) {
    static const Fan kFan2 = {Fan2Item, kRegFan2Count, 6, 6};
    return ReadFan(kFan2, rpm);
}

// A stopped fan needs no divisor: no bank is selected for it.
bool WinbondHwMonitorIo::ReadFan(const Fan& fan, int32_t& rpm) {
    if (!Enabled(fan.Enable)) return false;
    Hold hold(*this);
    uint32_t count = ReadRegister(fan.CountRegister);
    if (FanStopped(count)) {
        rpm = 0;
        return true;
    }
    SelectBank(0);
    uint32_t code = (ReadRegister(kRegFanDivisor) >> fan.DivisorShift) & 3;
    code |= ((ReadRegister(kRegDivisorBit2) >> fan.Bit2Shift) & 1) << 2;
    rpm = FanSpeed(count, code);
    return true;
}

bool WinbondHwMonitorIo::GetVCoreB(double& volts) {
    return HasVCoreB && ReadVoltage(VCoreBRail, volts);
}

bool WinbondHwMonitorIo::ReadVoltage(Rail rail, double& volts) {
    static const Item kItems[] = {VCoreAItem, VCoreBItem, V33Item,  V5Item,  V12Item,
                                  VN12Item,   VN5Item,    VBATItem, V5SBItem};
    if (!Enabled(kItems[rail])) return false;
    const VoltageInput& input = kVoltageInputs[rail];
    Hold hold(*this);
    if (input.Bank != kUnbanked) SelectBank(input.Bank);
    uint32_t count = ReadRegister(input.Register);
    volts = input.Negative ? NegativeVolts(count, rail) : PositiveVolts(count, rail);
    return true;
}

// The input sits between the rail (through R1) and the chip's reference (through R2).
double WinbondHwMonitorIo::NegativeVolts(uint32_t count, Rail rail) const {
    double volts = count * VoltsPerCount;
    const ResistorPair& pair = Dividers[rail];
    if (pair.R1 != 0 && pair.R2 != 0) {
        double b = static_cast<double>(pair.R1) / (pair.R1 + pair.R2);
        volts = (volts - kNegativeReference * b) / (1 - b);
    }
    return Rounded(volts);
}
