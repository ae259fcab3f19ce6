/*
 * Emulates the ITE Super I/O behind two port pairs. Writes to the configuration index port feed a
 * key matcher until the whole key has been seen, and from then on both configuration ports reach a
 * small register set. The address and data ports reach the environment controller: its sensor
 * registers are computed on every read from the inherited monitor inputs, and the rest live in a
 * 128-byte file. The constructor runs PowerOn, so a new chip starts out waiting for the key with
 * monitoring started. Peek is the one read path, used by port reads and by const callers.
 */
#include "board/monitor/IteSuperIo.h"

#include "board/Machine.h"
#include "board/Text.h"

namespace board {

namespace {

// keySeen_ indexes this array only while it is below kKeyLength. Once it reaches 4, index-port
// writes go to configIndex_ and SeeKeyByte is no longer called, so kKey[4] is never read.
const uint8_t kKey[] = {0x87, 0x01, 0x55, 0x55};
const uint8_t kNothing = 0xFF;
// Dropping bit 7 makes the busy bit read 0, and it keeps every register number below 0x80, inside
// registers_.
const uint8_t kAddressMask = 0x7F;

// Configuration registers.
const uint8_t kCfgControl = 0x02;
const uint8_t kCfgWaitForKey = 0x02;  // bit 1 of 0x02
const uint8_t kCfgLogicalDevice = 0x07;
const uint8_t kCfgChipIdHigh = 0x20;
const uint8_t kCfgChipIdLow = 0x21;
const uint8_t kCfgVersion = 0x22;
const uint8_t kVersion = 0x08;

// Environment-controller registers.
const uint8_t kRegConfig = 0x00;
const uint8_t kConfigStart = 0x01;  // monitoring runs, as the BIOS leaves it
const uint8_t kConfigUpdateVBat = 0x40;
const uint8_t kRegFanDivisor = 0x0B;
const uint8_t kFan3Divides8 = 0x40;
const uint8_t kRegFanFirst = 0x0D;  // fans 1..3
const uint8_t kRegFanLast = 0x0F;
const uint8_t kRegVoltageFirst = 0x20;  // VCoreA .. -5 V
const uint8_t kReg5VSB = 0x27;
const uint8_t kRegVBat = 0x28;
const uint8_t kRegTempFirst = 0x29;  // temperatures 1..3
const uint8_t kRegTempLast = 0x2B;
const uint8_t kRegVendorId = 0x58;
const uint8_t kVendorId = 0x90;

const int32_t kReferenceMilliV = 4096;

// The application circuit, in hundreds of ohms, rail by rail.
const MonitorNetwork kCircuit[kMonitorRails] = {
    {0, 0, false},      // VCoreA
    {0, 0, false},      // VCoreB
    {0, 0, false},      // +3.3 V (as the board wires it)
    {68, 100, false},   // +5 V: 6.8k, 10k
    {300, 100, false},  // +12 V: 30k, 10k
    {2320, 560, true},  // -12 V: 232k, 56k to the reference
    {1210, 560, true},  // -5 V: 121k, 56k to the reference
    {0, 0, false},      // battery
    {68, 100, false},   // +5 V standby: 6.8k, 10k
};

}  // namespace

IteSuperIo::IteSuperIo(const char* model, uint8_t chipIdLow, const MonitorInputs& inputs)
    : HwMonitorChip(model, inputs), chipIdLow_(chipIdLow) {
    // The members are set nowhere else, so PowerOn must run before any port access.
    PowerOn();
}

bool IteSuperIo::Map(Machine& machine) {
    // The && stops at the first failure, so the address ports are not mapped if the configuration
    // ports could not be.
    return machine.MapPorts(kConfigIndexPort, 2, this) && machine.MapPorts(kAddressPort, 2, this);
}

// The BIOS has programmed the fan divisors and started the monitor; the battery is converted
// once at power-on.
void IteSuperIo::PowerOn() {
    keySeen_ = 0;
    configIndex_ = 0;
    logicalDevice_ = 0;
    address_ = 0;
    FillBytes(registers_, 0, sizeof(registers_));
    registers_[kRegConfig] = kConfigStart;
    // Fans 1 and 2 keep a 3-bit code each, and fan 3 gets only one bit: codes 3 and up select /8,
    // lower codes /2. For example, codes 1, 2 and 3 pack as 0x01 | 0x10 | 0x40 = 0x51.
    registers_[kRegFanDivisor] =
        static_cast<uint8_t>((BiosDivisor(0) & 7) | (BiosDivisor(1) & 7) << 3 |
                             (BiosDivisor(2) >= 3 ? kFan3Divides8 : 0));
    // Register 0x28 returns this cached count until software sets bit 6 of register 0x00.
    battery_ = RailCount(RailVBat, kCircuit, kReferenceMilliV);
}

uint8_t IteSuperIo::ReadPort(uint16_t port) {
    switch (port) {
    case kConfigIndexPort: return Configuring() ? configIndex_ : kNothing;
    case kConfigDataPort: return Configuring() ? ReadConfig() : kNothing;
    case kAddressPort: return address_;
    // This covers the data port; it reads the register last latched in address_.
    default: return Peek(address_);
    }
}

void IteSuperIo::WritePort(uint16_t port, uint8_t value) {
    switch (port) {
    case kConfigIndexPort:
        // Once in configuration mode the key is no longer watched, so only bit 1 of register 0x02
        // leaves the mode.
        if (Configuring()) configIndex_ = value;
        else SeeKeyByte(value);
        break;
    case kConfigDataPort:
        if (Configuring()) WriteConfig(value);
        break;
    case kAddressPort: address_ = value & kAddressMask; break;
    default: WriteEnvironment(address_, value);
    }
}

void IteSuperIo::SeeKeyByte(uint8_t value) {
    // A wrong byte restarts the match, but it counts as the first byte when it equals 0x87. So
    // 0x87, 0x01, 0x87 leaves keySeen_ at 1.
    if (value == kKey[keySeen_]) ++keySeen_;
    else keySeen_ = value == kKey[0] ? 1 : 0;
}

uint8_t IteSuperIo::ReadConfig() const {
    switch (configIndex_) {
    case kCfgLogicalDevice: return logicalDevice_;
    case kCfgChipIdHigh: return kChipIdHigh;
    case kCfgChipIdLow: return chipIdLow_;
    case kCfgVersion: return kVersion;
    default: return 0;
    }
}

void IteSuperIo::WriteConfig(uint8_t value) {
    if (configIndex_ == kCfgLogicalDevice) logicalDevice_ = value;
    // Clearing keySeen_ makes Configuring false at once, so the next index-port write is matched
    // against the key again.
    if (configIndex_ == kCfgControl && (value & kCfgWaitForKey)) keySeen_ = 0;
}

uint8_t IteSuperIo::Peek(uint8_t reg) const {
    // Peek is public, so it masks the register itself rather than relying on address_.
    reg &= kAddressMask;
    if (reg >= kRegFanFirst && reg <= kRegFanLast) return FanCountOf(reg - kRegFanFirst);
    // Registers 0x20..0x26 map to the first seven rows of kCircuit in order. 0x27 minus 0x20 would
    // land on the battery's row, so the standby rail is looked up by name instead.
    if (reg >= kRegVoltageFirst && reg < kReg5VSB)
        return RailCount(MonitorRail(reg - kRegVoltageFirst), kCircuit, kReferenceMilliV);
    if (reg == kReg5VSB) return RailCount(Rail5VSB, kCircuit, kReferenceMilliV);
    if (reg == kRegVBat) return battery_;
    if (reg >= kRegTempFirst && reg <= kRegTempLast) return Temperature8(reg - kRegTempFirst);
    if (reg == kRegVendorId) return kVendorId;
    // The configuration and divisor registers, and any other register, fall through to the stored
    // file.
    return registers_[reg];
}

void IteSuperIo::WriteEnvironment(uint8_t reg, uint8_t value) {
    // Writes to these registers are dropped without effect, because their reads are computed in
    // Peek.
    bool readOnly = (reg >= kRegFanFirst && reg <= kRegFanLast) ||
                    (reg >= kRegVoltageFirst && reg <= kRegTempLast) || reg == kRegVendorId;
    if (readOnly) return;
    if (reg == kRegConfig && (value & kConfigUpdateVBat)) {
        battery_ = RailCount(RailVBat, kCircuit, kReferenceMilliV);
        // The trigger bit is cleared before storing, so a later read of 0x00 shows it as 0. The
        // other bits are kept as written.
        value &= static_cast<uint8_t>(~kConfigUpdateVBat);
    }
    registers_[reg] = value;
}

uint8_t IteSuperIo::FanCountOf(unsigned fan) const {
    uint8_t divisors = registers_[kRegFanDivisor];
    uint32_t divisor;
    // With divisors 0x51: fan 1 has code 1 (/2), fan 2 has code 2 (/4), and fan 3 has bit 6 set
    // (/8).
    if (fan == 2) divisor = (divisors & kFan3Divides8) ? 8 : 2;
    else divisor = 1u << ((divisors >> (3 * fan)) & 7);
    return FanCount(fan, divisor);
}

void IteSuperIo::Show(Text& out) const {
    HwMonitorChip::Show(out);
    out.LineDecimal("monitor.configuring", Configuring() ? 1 : 0);
}

}  // namespace board
