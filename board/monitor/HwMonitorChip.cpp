/*
 * Turns the physical values the board feeds in (temperatures, fan speeds, rail voltages) into the
 * readings a monitor chip's converter would give. SetInput clamps each value by its kind and
 * stores it. Models call RailCount, FanCount and the temperature helpers at read time, so changed
 * inputs show at once. Show prints every input under the names that InputNamed also looks up.
 */
#include "board/monitor/HwMonitorChip.h"

#include "board/Text.h"

namespace board {

namespace {

const uint32_t kMilliVoltsPerCount = 16;
const uint32_t kFullCount = 255;       // also the count of a fan too slow to measure
const uint32_t kTachometer = 1350000;  // 22.5 kHz x 60 s over two pulses per turn
const int32_t kRailLimitMilliV = 100000;
const int32_t kTempLimitMilliC = 200000;
const int32_t kFanLimitRpm = 10000000;
const MonitorNetwork kDirect = {0, 0, false};
const MonitorNetwork kHalved = {100, 100, false};  // 10k/10k

const char* const kInputNames[kMonitorInputs] = {
    "temp1_mc", "temp2_mc",  "temp3_mc",  "fan1_rpm", "fan2_rpm",
    "fan3_rpm", "vcorea_mv", "vcoreb_mv", "v33_mv",   "v5_mv",
    "v12_mv",   "vn12_mv",   "vn5_mv",    "vbat_mv",  "5vsb_mv",
};

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

// Toward minus infinity, as a two's complement converter truncates.
int32_t FloorDivide(int32_t value, int32_t by) {
    // Negative values round down, so -1500 over 1000 gives -2 rather than the -1 that plain
    // division gives.
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

}  // namespace

HwMonitorChip::HwMonitorChip(const char* model, const MonitorInputs& inputs)
    : model_(model), v33Halved_(inputs.v33Halved) {
    // The inputs pass through SetInput so their limits apply from the start, and each fan divisor
    // keeps only its low 3 bits.
    for (unsigned i = 0; i < 3; ++i) {
        SetInput(MonitorInput(InputTemp1 + i), inputs.tempMilliC[i]);
        SetInput(MonitorInput(InputFan1 + i), static_cast<int32_t>(inputs.fanRpm[i]));
        biosDivisor_[i] = inputs.fanDivisor[i] & 7;
    }
    for (unsigned i = 0; i < kMonitorRails; ++i)
        SetInput(MonitorInput(InputVCoreA + i), inputs.railMilliV[i]);
}

void HwMonitorChip::SetInput(MonitorInput which, int32_t value) {
    if (which >= kMonitorInputs) return;
    // Relies on the enum order: temperatures, then fans, then rails.
    if (which <= InputTemp3) value = Clamp(value, -kTempLimitMilliC, kTempLimitMilliC);
    else if (which <= InputFan3) value = Clamp(value, 0, kFanLimitRpm);
    else value = Clamp(value, -kRailLimitMilliV, kRailLimitMilliV);
    inputs_[which] = value;
}

bool HwMonitorChip::InputNamed(const char* name, MonitorInput& which) {
    for (unsigned i = 0; i < kMonitorInputs; ++i) {
        if (!TextEqual(name, kInputNames[i])) continue;
        which = MonitorInput(i);
        return true;
    }
    return false;
}

void HwMonitorChip::Show(Text& out) const {
    out.Line("monitor.chip", model_);
    for (unsigned i = 0; i < kMonitorInputs; ++i) {
        out.Add("monitor.").Add(kInputNames[i]).Add('=');
        if (inputs_[i] < 0) out.Add('-');
        out.Decimal(static_cast<uint32_t>(inputs_[i] < 0 ? -inputs_[i] : inputs_[i])).Add('\n');
    }
}

// Every product stays within 32 bits: rails are held to 100 V, and no network of these chips
// reaches 1 MOhm.
uint8_t HwMonitorChip::RailCount(MonitorRail rail, const MonitorNetwork* circuit,
                                 int32_t referenceMilliV) const {
    MonitorNetwork network = circuit[rail];
    // The 3.3 V rail ignores circuit and uses the board's wiring. Halved, 3300 mV gives numerator
    // 330000 over 200, step 3200, and count (330000 + 1600) / 3200 = 103; wired direct it gives
    // (3300 + 8) / 16 = 206.
    if (rail == RailV33) network = v33Halved_ ? kHalved : kDirect;
    int32_t milliVolts = inputs_[InputVCoreA + rail];
    int32_t total = network.toRail + network.toGround;
    int32_t numerator = milliVolts, denominator = 1;
    if (total != 0) {
        numerator = milliVolts * network.toGround;
        if (network.lifted) numerator += referenceMilliV * network.toRail;
        denominator = total;
    }
    // A pin at or below ground reads 0, and counts above 255 stay at 255.
    if (numerator <= 0) return 0;
    uint32_t step = kMilliVoltsPerCount * static_cast<uint32_t>(denominator);
    uint32_t count = (static_cast<uint32_t>(numerator) + step / 2) / step;
    return static_cast<uint8_t>(count > kFullCount ? kFullCount : count);
}

// Divided in two steps, so that no speed and divisor overflow their product.
uint8_t HwMonitorChip::FanCount(unsigned fan, uint32_t divisor) const {
    uint32_t rpm = static_cast<uint32_t>(inputs_[InputFan1 + fan]);
    if (rpm == 0) return kFullCount;
    // 2700 rpm with divisor 2 gives 1350000 / 2700 / 2 = 250, while 1350 rpm gives 500 and is held
    // at 255.
    uint32_t count = kTachometer / rpm / divisor;
    return static_cast<uint8_t>(count > kFullCount ? kFullCount : count);
}

uint8_t HwMonitorChip::Temperature8(unsigned sensor) const {
    int32_t degrees = Clamp(FloorDivide(inputs_[InputTemp1 + sensor], 1000), -128, 127);
    // -2 °C becomes 0xFE, the byte's two's complement.
    return static_cast<uint8_t>(degrees & 0xFF);
}

uint16_t HwMonitorChip::Temperature9(unsigned sensor) const {
    // -1.5 °C is -3 halves, stored as 0x1FD in 9 bits.
    int32_t halves = Clamp(FloorDivide(inputs_[InputTemp1 + sensor], 500), -256, 255);
    return static_cast<uint16_t>(halves & 0x1FF);
}

}  // namespace board
