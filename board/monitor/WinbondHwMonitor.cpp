/*
 * Emulates the Winbond hardware monitor behind one address/data port pair. Registers below 0x50
 * are one file, and 0x50..0x5F are eight 16-byte banks chosen by bits 2:0 of 0x4E. Sensor, id and
 * vendor registers are computed on read by Peek and refused on write by ReadOnly, and both port
 * paths use the bank selected at that moment. PowerOn, run by the constructor, seeds the divisors,
 * the bank select and bank 0's divisor-bit register.
 */
#include "board/monitor/WinbondHwMonitor.h"

#include "board/Machine.h"
#include "board/Text.h"

namespace board {

namespace {

const uint8_t kAddressMask = 0x7F;
const uint8_t kNothing = 0xFF;

const uint8_t kRegVoltageFirst = 0x20;  // VCoreA .. -5 V
const uint8_t kRegVCoreB = 0x21;
const uint8_t kRegTemp1 = 0x27;
const uint8_t kRegFanFirst = 0x28;  // fans 1..3
const uint8_t kRegFanLast = 0x2A;
const uint8_t kRegConfig = 0x40;
const uint8_t kRegFanDivisor12 = 0x47;
const uint8_t kRegFanDivisor3 = 0x4B;
const uint8_t kRegBankSelect = 0x4E;
const uint8_t kRegVendorId = 0x4F;
const uint8_t kRegBankedLast = 0x5F;

const uint8_t kBankBits = 0x07;
const uint8_t kHighByteOfVendor = 0x80;
const uint16_t kVendorId = 0x5CA3;
const uint8_t kConfigStart = 0x01;  // monitoring runs, as the BIOS leaves it

// Bank 0.
const uint8_t kRegChipId = 0x58;
const uint8_t kRegDivisorBit2 = 0x5D;  // bit 5 + fan
const uint8_t kVBatMonitoring = 0x01;  // bit 0 of 0x5D
// Bank 1.
const uint8_t kRegTemp2High = 0x50;
const uint8_t kRegTemp2Low = 0x51;
const uint8_t kHalfDegree = 0x80;
// Bank 5.
const uint8_t kReg5VSB = 0x50;
const uint8_t kRegVBat = 0x51;

const int32_t kReferenceMilliV = 3600;

// The application circuit, in hundreds of ohms, rail by rail.
const MonitorNetwork kCircuit[kMonitorRails] = {
    {0, 0, false},      // VCoreA
    {0, 0, false},      // VCoreB
    {0, 0, false},      // +3.3 V (as the board wires it)
    {340, 500, false},  // +5 V: 34k, 50k
    {280, 100, false},  // +12 V: 28k, 10k
    {2320, 560, true},  // -12 V: 232k, 56k to the reference
    {1200, 560, true},  // -5 V: 120k, 56k to the reference
    {0, 0, false},      // battery
    {170, 330, false},  // +5 V standby: 17k, 33k
};

}  // namespace

WinbondHwMonitor::WinbondHwMonitor(const char* model, uint8_t chipId, bool hasVCoreB,
                                   const MonitorInputs& inputs)
    : HwMonitorChip(model, inputs), chipId_(chipId), hasVCoreB_(hasVCoreB), address_(0) {
    PowerOn();
}

// The two ports cover the address and data ports. This chip has no configuration ports.
bool WinbondHwMonitor::Map(Machine& machine) { return machine.MapPorts(kAddressPort, 2, this); }

// The BIOS has programmed the fan divisors and started the monitor.
void WinbondHwMonitor::PowerOn() {
    address_ = 0;
    FillBytes(unbanked_, 0, sizeof(unbanked_));
    FillBytes(banks_, kNothing, sizeof(banks_));
    // Filling every bank with 0xFF and then clearing bank 0 gives the power-on values the header
    // lists.
    FillBytes(banks_[0], 0, kBankSize);
    unbanked_[kRegConfig] = kConfigStart;
    // Each divisor code is split: bits 1:0 go here or into 0x4B, and bit 2 goes into bank 0's
    // 0x5D. For example, code 5 for fan 1 sets bits 5:4 to 01 and sets bit 5 of 0x5D.
    unbanked_[kRegFanDivisor12] =
        static_cast<uint8_t>((BiosDivisor(0) & 3) << 4 | (BiosDivisor(1) & 3) << 6);
    unbanked_[kRegFanDivisor3] = static_cast<uint8_t>((BiosDivisor(2) & 3) << 6);
    unbanked_[kRegBankSelect] = kHighByteOfVendor;
    // Bit 0 of 0x5D starts set, next to the divisor bits.
    uint8_t bit2 = kVBatMonitoring;
    for (unsigned fan = 0; fan < 3; ++fan)
        if (BiosDivisor(fan) & 4) bit2 |= static_cast<uint8_t>(0x20 << fan);
    Banked(kRegDivisorBit2, 0) = bit2;
}

uint8_t WinbondHwMonitor::Bank() const { return unbanked_[kRegBankSelect] & kBankBits; }

uint8_t WinbondHwMonitor::ReadPort(uint16_t port) {
    if (port == kAddressPort) return address_;
    // The data port reads the latched register in the bank that is selected now.
    return Peek(address_, Bank());
}

void WinbondHwMonitor::WritePort(uint16_t port, uint8_t value) {
    if (port == kAddressPort) address_ = value & kAddressMask;
    else Write(address_, value);
}

uint8_t WinbondHwMonitor::Peek(uint8_t reg, uint8_t bank) const {
    bank &= kBankBits;
    if (reg >= kRegVoltageFirst && reg < kRegTemp1) {
        // A chip without a second core input answers 0xFF here instead of a count.
        if (reg == kRegVCoreB && !hasVCoreB_) return kNothing;
        return RailCount(MonitorRail(reg - kRegVoltageFirst), kCircuit, kReferenceMilliV);
    }
    if (reg == kRegTemp1) return Temperature8(0);
    if (reg >= kRegFanFirst && reg <= kRegFanLast) return FanCountOf(reg - kRegFanFirst);
    if (reg == kRegVendorId) {
        bool high = unbanked_[kRegBankSelect] & kHighByteOfVendor;
        // With bit 7 of 0x4E set this reads 0x5C, and with it clear 0xA3.
        return static_cast<uint8_t>(high ? kVendorId >> 8 : kVendorId & 0xFF);
    }
    // This comes after the computed registers, so 0x4E itself is read from the file here.
    if (reg < kUnbanked) return unbanked_[reg];
    // Checking this bound first keeps reg - 0x50 within the 16 bytes of a bank.
    if (reg > kRegBankedLast) return kNothing;
    if (bank == 0 && reg == kRegChipId) return chipId_;
    if (bank == 1 && reg == kRegTemp2High) return static_cast<uint8_t>(Temperature9(1) >> 1);
    // The 9-bit reading is split: for example, 101 gives 50 at 0x50 and 0x80 at 0x51.
    if (bank == 1 && reg == kRegTemp2Low) return (Temperature9(1) & 1) ? kHalfDegree : 0;
    if (bank == 5 && reg == kReg5VSB) return RailCount(Rail5VSB, kCircuit, kReferenceMilliV);
    if (bank == 5 && reg == kRegVBat) return RailCount(RailVBat, kCircuit, kReferenceMilliV);
    return Banked(reg, bank);
}

// The converter's results and the identification are read-only.
bool WinbondHwMonitor::ReadOnly(uint8_t reg, uint8_t bank) const {
    // This range is read-only in every bank. 0x4E stays writable, so software can still switch
    // banks.
    if (reg >= kRegVoltageFirst && reg <= kRegFanLast) return true;
    if (reg == kRegVendorId || reg > kRegBankedLast) return true;
    if (reg < kUnbanked) return false;
    if (bank == 0) return reg == kRegChipId;
    if (bank == 1) return reg == kRegTemp2High || reg == kRegTemp2Low;
    if (bank == 5) return reg == kReg5VSB || reg == kRegVBat;
    return false;
}

void WinbondHwMonitor::Write(uint8_t reg, uint8_t value) {
    // The check and the store use the same bank. So 0x58 is protected only in bank 0 and holds
    // written values in the other banks.
    if (ReadOnly(reg, Bank())) return;
    if (reg < kUnbanked) unbanked_[reg] = value;
    else Banked(reg, Bank()) = value;
}

uint8_t WinbondHwMonitor::FanCountOf(unsigned fan) const {
    uint8_t low =
        fan == 2 ? unbanked_[kRegFanDivisor3] >> 6 : unbanked_[kRegFanDivisor12] >> (4 + 2 * fan);
    uint8_t high = (Banked(kRegDivisorBit2, 0) >> (5 + fan)) & 1;
    uint8_t code = static_cast<uint8_t>((low & 3) | high << 2);
    return FanCount(fan, 1u << code);
}

void WinbondHwMonitor::Show(Text& out) const {
    HwMonitorChip::Show(out);
    // The bank select is shown along with the inherited sensor lines.
    out.LineDecimal("monitor.bank", Bank());
}

}  // namespace board
