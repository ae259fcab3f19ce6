/*
 * Reads a hardware monitor chip through an index port and a data port, 0x295 and 0x296 by default,
 * and turns raw readings into temperatures, fan speeds and voltages rounded to two decimals. The
 * board's section of the settings decides which readings are shown. The constructor sets up the
 * reading lock and the destructor deletes it.
 */
#include "hardware/monitor/ISAHwMonitorIo.h"

#include "hardware/access/Rounding.h"
#include "hardware/manager/MSupport.h"

// The low three bits of the divisor code pick a power of two; code 3, for example, divides by 8.
const uint32_t FanDivisorTable[8] = {1, 2, 4, 8, 16, 32, 64, 128};

namespace {

const uint32_t kIndexPort = 0x295;
const uint32_t kDataPort = 0x296;

const uint32_t kNegativeTemperature = 0x80;
const double kNegativeTemperatureReading = -1.0;
// The tachometer's clock over two pulses per turn: 22.5 kHz x 60 s.
const uint32_t kFanCountClock = 1350000;

struct EnableKey {
    const char* Key;
    int Default;
};

// In Item order: temperatures and fans hidden unless enabled, voltages shown unless disabled.
const EnableKey kEnableKeys[] = {
    {"TempSensor1", 0}, {"Fan1", 0},   {"TempSensor2", 0}, {"Fan2", 0}, {"TempSensor3", 0},
    {"Fan3", 0},        {"VCoreA", 1}, {"VCoreB", 1},      {"V33", 1},  {"V5", 1},
    {"V12", 1},         {"VN12", 1},   {"VN5", 1},         {"VBAT", 1}, {"5VSB", 1},
};

}  // namespace

ISAHwMonitorIo::ISAHwMonitorIo(const char* name, const char* description)
    : Name(name), Description(description) {
    IndexPort = kIndexPort;
    DataPort = kDataPort;
    InitializeCriticalSection(&ReadingLock);
}

ISAHwMonitorIo::~ISAHwMonitorIo() { DeleteCriticalSection(&ReadingLock); }

// Indexes the key table by item. When the board model is unknown, every item takes its default.
bool ISAHwMonitorIo::Enabled(Item item) {
    const EnableKey& key = kEnableKeys[item];
    return Support.ReadBoardInt(key.Key, key.Default) != 0;
}

// The value starts at 0, so a read that leaves it untouched gives 0.
uint32_t ISAHwMonitorIo::ReadRegister(uint32_t index) {
    uint32_t value = 0;
    ReadIndexedByte(index, value);
    return value;
}

void ISAHwMonitorIo::WriteRegister(uint32_t index, uint32_t value) {
    WriteIndexedByte(index, value);
}

// A negative reading shows as -1 whatever its bits: the sign is all the panel tells apart.
double ISAHwMonitorIo::TemperatureFrom8Bits(uint32_t reading) {
    if (reading & kNegativeTemperature) return Rounded(kNegativeTemperatureReading);
    return Rounded(reading);
}

// A stopped fan reads 0 before any division. Otherwise integer division applies: a count of 135
// with code 1 gives 1350000/135 = 10000, then /2 = 5000 RPM.
int32_t ISAHwMonitorIo::FanSpeed(uint32_t count, uint32_t divisorCode) {
    if (FanStopped(count)) return 0;
    return static_cast<int32_t>(kFanCountClock / count / FanDivisorTable[divisorCode & 7]);
}

// Scales the pin voltage back up by the divider (R1+R2)/R2: with R1=30, R2=10 and 1.0 V at the
// pin, the result is 4.0 V. A zero R2 leaves the value unscaled.
double ISAHwMonitorIo::PositiveVolts(uint32_t count, Rail rail) const {
    double volts = count * VoltsPerCount;
    const ResistorPair& pair = Dividers[rail];
    if (pair.R2 != 0) volts = volts * (pair.R1 + pair.R2) / pair.R2;
    return Rounded(volts);
}

double ISAHwMonitorIo::Rounded(double value) { return RoundByPattern(value, "00.00"); }
