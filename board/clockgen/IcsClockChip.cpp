/*
 * Models the ICS register file behind SMBus byte and block transfers, plus a PLL and a watchdog
 * count. PowerOn clears the bytes, writes identity and byte count, latches the straps and derives
 * M, N and the dividers from the strapped frequency; each frequency query recomputes from M, N and
 * the divider fields. Writes go through WriteRegister, which keeps read-only bits and passes the
 * old value to Written, where byte 10 arms or stops the watchdog that Tick checks.
 */
#include "board/clockgen/IcsClockChip.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/clockgen/ClockChips.h"

namespace board {

const uint8_t kIcsDividers[16] = {2, 3, 5, 7, 4, 6, 10, 14, 8, 12, 20, 28, 16, 24, 40, 56};
const uint8_t kIcsPciDividers[16] = {4, 3, 5, 9, 8, 6, 10, 18, 16, 12, 20, 36, 32, 24, 40, 72};

namespace {

// The PLL values the chip's ROM takes for a strapped frequency: the reference divider by band,
// the CPU output at VCO / 2, N chosen for the nearest VCO. AGP and PCI take the smallest
// divider that keeps them at or below their nominal 66 and 33 MHz (plus a little).
struct StrapBand {
    uint32_t belowKHz;
    uint8_t m;
};
const StrapBand kStrapBands[] = {
    {128000, 25},
    {160000, 19},
    {0xFFFFFFFFu, 13},
};
const uint8_t kStrapCpuDividerIndex = 0;  // divide by 2
const uint32_t kStrapCpuDivider = 2;
const uint32_t kAgpCeiling10Hz = 6800000;  // 68 MHz
const uint32_t kPciCeiling10Hz = 3400000;  // 34 MHz
const uint32_t kMaxN = 0x1FF;

// Half the divisor is added first, so 7 / 2 gives 4 and 5 / 2 gives 3 rather than truncating.
uint32_t DivideRounded(uint32_t value, uint32_t divisor) { return (value + divisor / 2) / divisor; }

uint8_t SmallestDividerIndex(const uint8_t (&table)[16], uint32_t vco10Hz, uint32_t ceiling10Hz) {
    uint8_t best = 0;
    uint32_t bestDivider = 0xFFFFFFFFu;
    for (uint8_t i = 0; i < 16; ++i) {
        uint32_t divider = table[i];
        if (vco10Hz / divider <= ceiling10Hz && divider < bestDivider) {
            best = i;
            bestDivider = divider;
        }
    }
    return best;
}

}  // namespace

IcsClockChip::IcsClockChip(Machine& machine, uint8_t strap)
    : machine_(machine),
      strap_(uint8_t(strap & 0x1F)),
      strapM_(0),
      strapN_(0),
      armed_(false),
      armedAt_(0),
      timeoutMs_(0) {
    FillBytes(regs_, 0, sizeof regs_);
}

void IcsClockChip::PowerOn() {
    // Zeroing first also clears byte 10, so models that test bit 7 there start on the strapped M
    // and N.
    FillBytes(regs_, 0, sizeof regs_);
    regs_[Ics::kRegIdentityLow] = IdentityLow();
    regs_[Ics::kRegIdentityHigh] = IdentityHigh();
    regs_[Ics::kRegByteCount] = PowerOnByteCount();
    LatchStrap(strap_);
    LoadStrapPll();
    armed_ = false;
    armedAt_ = 0;
    timeoutMs_ = 0;
}

// Picks M by the band of the strapped frequency, then N so that (N + 8) x reference / (M + 2)
// lands nearest to twice that frequency. A strap of 133300 kHz takes M = 19; n8 = round(13330000 x
// 2 x 21 / 1431818) = 391, so N = 383 and the CPU output at VCO / 2 comes out at 133295 kHz.
void IcsClockChip::LoadStrapPll() {
    uint32_t i = 0;
    while (StrapKHz() >= kStrapBands[i].belowKHz) ++i;
    uint32_t f10Hz = StrapKHz() * 100;
    uint32_t m = kStrapBands[i].m;
    uint32_t n8 = DivideRounded(f10Hz * kStrapCpuDivider * (m + 2), Ics::kReference10Hz);
    // N is held between 0 and the 511 that the 9 bits of the N fields can hold.
    uint32_t n = n8 > 8 ? n8 - 8 : 0;
    if (n > kMaxN) n = kMaxN;
    // strapM_ and strapN_ are set before LoadStrapDividers, which reads the VCO through PllM and
    // PllN and so sees these values whichever source the model picks.
    strapM_ = uint8_t(m);
    strapN_ = uint16_t(n);
    StorePll(m, n);
    LoadStrapDividers();
}

void IcsClockChip::StorePll(uint32_t m, uint32_t n) {
    regs_[Ics::kRegPllM] = uint8_t((m & Ics::kMMask) | ((n & 0x100) ? Ics::kN8Bit : 0));
    regs_[Ics::kRegPllN] = uint8_t(n & 0xFF);
}

void IcsClockChip::LoadStrapDividers() {
    regs_[Ics::kRegCpuDivider] = kStrapCpuDividerIndex;
    uint32_t vco = Vco10Hz();
    SetAgpDividerIndex(SmallestDividerIndex(kIcsDividers, vco, kAgpCeiling10Hz));
    regs_[Ics::kRegPciDivider] = SmallestDividerIndex(kIcsPciDividers, vco, kPciCeiling10Hz);
}

void IcsClockChip::SetAgpDividerIndex(uint8_t index) {
    regs_[Ics::kRegAgpDivider] = uint8_t((regs_[Ics::kRegAgpDivider] & 0xF0) | (index & 0x0F));
}

uint8_t IcsClockChip::ReadOnlyBits(uint8_t reg) const {
    return (reg == Ics::kRegIdentityLow || reg == Ics::kRegIdentityHigh) ? 0xFF : 0x00;
}

void IcsClockChip::WriteRegister(uint8_t reg, uint8_t value) {
    // Out-of-range writes are dropped. Bits named by ReadOnlyBits keep their old value, and the
    // rest take the new one.
    if (reg >= Ics::kRegisterCount) return;
    uint8_t keep = ReadOnlyBits(reg);
    uint8_t before = regs_[reg];
    regs_[reg] = uint8_t((before & keep) | (value & ~keep));
    Written(reg, before);
}

void IcsClockChip::Written(uint8_t reg, uint8_t before) {
    if (reg == Ics::kRegWatchdogControl) WatchdogControlWritten(before);
}

void IcsClockChip::WatchdogControlWritten(uint8_t before) {
    uint8_t mask = WatchdogMask();
    if (!mask) return;
    // Only the step into all mask bits set starts the count, at byte 9 x 290 ms (byte 9 = 10 gives
    // 2900 ms). Clearing any of the bits stops it, and a write that leaves them all set changes
    // nothing.
    bool wasSet = (before & mask) == mask;
    bool isSet = (regs_[Ics::kRegWatchdogControl] & mask) == mask;
    if (isSet && !wasSet) StartWatchdog(regs_[Ics::kRegWatchdogTime] * Ics::kWatchdogStepMs);
    else if (!isSet) StopWatchdog();
}

void IcsClockChip::StartWatchdog(uint32_t timeoutMs) {
    armed_ = true;
    armedAt_ = machine_.Millis();
    timeoutMs_ = timeoutMs;
}

void IcsClockChip::Tick(uint32_t now) {
    // The unsigned difference stays right across a wrap of the millisecond count. Disarming before
    // the reset keeps later ticks from firing it again.
    if (!armed_ || now - armedAt_ < timeoutMs_) return;
    armed_ = false;
    WatchdogReset(machine_);
}

uint32_t IcsClockChip::WatchdogLeftMs() const {
    if (!armed_) return 0;
    uint32_t gone = machine_.Millis() - armedAt_;
    return gone < timeoutMs_ ? timeoutMs_ - gone : 0;
}

bool IcsClockChip::WriteByteData(uint8_t command, uint8_t value) {
    WriteRegister(command, value);
    return true;
}

bool IcsClockChip::ReadByteData(uint8_t command, uint8_t& value) {
    value = Register(command);
    return true;
}

bool IcsClockChip::WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) {
    for (uint32_t i = 0; i < count; ++i) WriteRegister(uint8_t(command + i), data[i]);
    return true;
}

bool IcsClockChip::ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) {
    // The length comes from byte 8, not from the caller, so data must hold up to 255 bytes;
    // indices past 31 read as 0.
    count = regs_[Ics::kRegByteCount];
    for (uint32_t i = 0; i < count; ++i) data[i] = Register(uint8_t(command + i));
    return true;
}

uint32_t IcsClockChip::RegisterM() const { return regs_[Ics::kRegPllM] & Ics::kMMask; }

uint32_t IcsClockChip::RegisterN() const {
    return ((regs_[Ics::kRegPllM] & Ics::kN8Bit) ? 0x100u : 0u) | regs_[Ics::kRegPllN];
}

uint32_t IcsClockChip::PllM() const { return PllFromRegisters() ? RegisterM() : strapM_; }

uint32_t IcsClockChip::PllN() const { return PllFromRegisters() ? RegisterN() : strapN_; }

uint32_t IcsClockChip::CpuDivider() const {
    return kIcsDividers[regs_[Ics::kRegCpuDivider] & Ics::kDividerMask];
}

uint32_t IcsClockChip::Vco10Hz() const {
    return DivideRounded(Ics::kReference10Hz * (PllN() + 8), PllM() + 2);
}

uint32_t IcsClockChip::OutputKHz(uint32_t divider) const {
    // Straight from the reference, so the only rounding is the last one.
    uint32_t out10Hz = DivideRounded(Ics::kReference10Hz * (PllN() + 8), (PllM() + 2) * divider);
    return DivideRounded(out10Hz, 100);
}

uint32_t IcsClockChip::LockedKHz(uint32_t times, uint32_t divider) const {
    uint32_t out10Hz = DivideRounded(Ics::kReference10Hz * (PllN() + 8) * times,
                                     (PllM() + 2) * CpuDivider() * divider);
    return DivideRounded(out10Hz, 100);
}

const IcsOutputBand& IcsClockChip::BandOf(const IcsOutputBand* bands, uint32_t cpuKHz) {
    while (cpuKHz >= bands->belowKHz) ++bands;
    return *bands;
}

uint32_t IcsClockChip::AgpKHz() const { return OutputKHz(kIcsDividers[AgpDividerIndex()]); }

uint32_t IcsClockChip::PciKHz() const {
    return OutputKHz(kIcsPciDividers[regs_[Ics::kRegPciDivider] & Ics::kDividerMask]);
}

void IcsClockChip::Show(Text& out) const {
    out.Line("clockgen", Model());
    out.LineDecimal("clockgen.strap_fs", strap_);
    out.LineDecimal("clockgen.cpu_khz", CpuKHz());
    out.LineDecimal("clockgen.agp_khz", AgpKHz());
    out.LineDecimal("clockgen.pci_khz", PciKHz());
    out.LineDecimal("clockgen.m", PllM());
    out.LineDecimal("clockgen.n", PllN());
    out.Line("clockgen.watchdog", armed_ ? "armed" : "off");
    out.LineDecimal("clockgen.watchdog_left_ms", WatchdogLeftMs());
    out.Add("clockgen.regs=");
    for (uint8_t i = 0; i < Ics::kRegisterCount; ++i) {
        if (i) out.Add(' ');
        out.Hex(regs_[i], 2);
    }
    out.Add('\n');
}

}  // namespace board
