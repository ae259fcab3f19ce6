#include "hardware/monitor/ITEHwMonitorIo.h"

namespace {

const char kDescription[] = "ITE Environment Control Low Pin Count Input/Output";

// The Super I/O configuration: the key that opens it, the chip id, the way out.
const uint32_t kConfigIndexPort = 0x2E;
const uint32_t kConfigDataPort = 0x2F;
const uint32_t kConfigKey[] = {0x87, 0x01, 0x55, 0x55};
const uint32_t kCfgChipIdHigh = 0x20;
const uint32_t kCfgChipIdLow = 0x21;
const uint32_t kChipIdHigh = 0x87;
const uint32_t kCfgControl = 0x02;
const uint32_t kCfgWaitForKey = 0x02;

// The environment controller.
const uint32_t kRegConfig = 0x00;
const uint32_t kConfigUpdateVBat = 0x40;
const uint32_t kRegFanDivisor = 0x0B;  // bits 2:0 fan 1, bits 5:3 fan 2, bit 6 fan 3
const uint32_t kRegFanCount[] = {0x0D, 0x0E, 0x0F};
const uint32_t kFan3Divides8 = 0x40;
const uint32_t kRegTemp1 = 0x29;
const uint32_t kRegTemp2 = 0x2A;
const uint32_t kRegTemp3 = 0x2B;

// In Rail order: VCoreA .. -5 V, battery, +5 V standby.
const uint32_t kVoltageRegister[] = {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x28, 0x27};

// The voltage the chip lifts its negative inputs towards.
const double kNegativeReference = 4.096;

// In Rail order; the 3.3 V pair is the model's.
const ISAHwMonitorIo::ResistorPair kDividers[ISAHwMonitorIo::RailCount] = {
    {0, 0}, {0, 0}, {0, 0}, {68, 100}, {30, 10}, {232, 56}, {121, 56}, {0, 0}, {68, 100},
};

}  // namespace

ITEHwMonitorIo::ITEHwMonitorIo(const char* name, uint32_t chipIdLow, ResistorPair v33)
    : ISAHwMonitorIo(name, kDescription), ChipIdLow(chipIdLow) {
    for (int rail = 0; rail < RailCount; ++rail) Dividers[rail] = kDividers[rail];
    Dividers[V33Rail] = v33;
}

// The way out is taken whatever the identification found, so that the chip never stays open.
bool ITEHwMonitorIo::Detect() {
    for (uint32_t key : kConfigKey) WritePortByte(kConfigIndexPort, key);
    bool found = IdentifyInConfiguration();
    uint32_t control = 0;
    WritePortByte(kConfigIndexPort, kCfgControl);
    ReadPortByte(kConfigDataPort, control);
    WritePortByte(kConfigDataPort, control | kCfgWaitForKey);
    return found;
}

// A failed read counts as 0, which no chip id holds.
bool ITEHwMonitorIo::IdentifyInConfiguration() {
    uint32_t high = 0, low = 0;
    WritePortByte(kConfigIndexPort, kCfgChipIdHigh);
    ReadPortByte(kConfigDataPort, high);
    if (high != kChipIdHigh) return false;
    WritePortByte(kConfigIndexPort, kCfgChipIdLow);
    ReadPortByte(kConfigDataPort, low);
    return low == ChipIdLow;
}

bool ITEHwMonitorIo::GetTempSensor1(double& celsius) {
    return ReadTemperature(TempSensor1Item, kRegTemp1, celsius);
}

bool ITEHwMonitorIo::GetTempSensor2(double& celsius) {
    return ReadTemperature(TempSensor2Item, kRegTemp2, celsius);
}

bool ITEHwMonitorIo::GetTempSensor3(double& celsius) {
    return ReadTemperature(TempSensor3Item, kRegTemp3, celsius);
}

bool ITEHwMonitorIo::GetFan1(int32_t& rpm) { return ReadFan(Fan1Item, 0, rpm); }
bool ITEHwMonitorIo::GetFan2(int32_t& rpm) { return ReadFan(Fan2Item, 1, rpm); }
bool ITEHwMonitorIo::GetFan3(int32_t& rpm) { return ReadFan(Fan3Item, 2, rpm); }

bool ITEHwMonitorIo::ReadTemperature(Item item, uint32_t reg, double& celsius) {
    if (!Enabled(item)) return false;
    Hold hold(*this);
    celsius = TemperatureFrom8Bits(ReadRegister(reg));
    return true;
}

// Fans 1 and 2 take a 3-bit code; fan 3 divides by 2 or, with its bit set, by 8. A stopped fan
// needs no divisor.
bool ITEHwMonitorIo::ReadFan(Item item, uint32_t fan, int32_t& rpm) {
    if (!Enabled(item)) return false;
    Hold hold(*this);
    uint32_t count = ReadRegister(kRegFanCount[fan]);
    if (FanStopped(count)) {
        rpm = 0;
        return true;
    }
    uint32_t divisors = ReadRegister(kRegFanDivisor);
    uint32_t code = fan == 2 ? ((divisors & kFan3Divides8) ? 3 : 1) : (divisors >> (3 * fan)) & 7;
    rpm = FanSpeed(count, code);
    return true;
}

bool ITEHwMonitorIo::ReadVoltage(Rail rail, double& volts) {
    static const Item kItems[] = {VCoreAItem, VCoreBItem, V33Item,  V5Item,  V12Item,
                                  VN12Item,   VN5Item,    VBATItem, V5SBItem};
    if (!Enabled(kItems[rail])) return false;
    bool negative = rail == VN12Rail || rail == VN5Rail;
    if (negative && (Dividers[rail].R1 == 0 || Dividers[rail].R2 == 0)) return false;
    Hold hold(*this);
    if (rail == VBATRail) WriteRegister(kRegConfig, ReadRegister(kRegConfig) | kConfigUpdateVBat);
    uint32_t count = ReadRegister(kVoltageRegister[rail]);
    volts = negative ? NegativeVolts(count, rail) : PositiveVolts(count, rail);
    return true;
}

// The input sits between the rail (through R1) and the chip's reference (through R2).
double ITEHwMonitorIo::NegativeVolts(uint32_t count, Rail rail) const {
    const ResistorPair& pair = Dividers[rail];
    return Rounded(count * VoltsPerCount * (pair.R1 + pair.R2) / pair.R2 -
                   kNegativeReference * pair.R1 / pair.R2);
}
