/*
 * Gives the Cypress hubs their common SMBus and watchdog behavior. Every write goes through
 * WriteRegister, which keeps the model's read-only bits, and each write command then calls
 * FollowWatchdog, so arming is seen only when the enable bits change. Tick, driven by the machine,
 * compares elapsed milliseconds with the time-out taken at arming and pulls the board reset.
 * Models supply the layout through the protected virtuals, and PowerOn must run before use to fill
 * in identity, straps and the ROM PLL pair.
 */
#include "board/clockgen/CypressClockChip.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/clockgen/ClockChips.h"

namespace board {

CypressClockChip::CypressClockChip(Machine& machine, uint8_t strap)
    : machine_(machine), strap_(strap), armed_(false), armedAt_(0), timeoutMs_(0) {
    FillBytes(regs_, 0, sizeof regs_);
}

void CypressClockChip::PowerOn() {
    FillBytes(regs_, 0, sizeof regs_);
    regs_[IdentityRegister()] = IdentityValue();
    LatchStrap(strap_);
    LoadRomPll(StrapKHz());
    // Clearing the watchdog state here keeps a reset caused by the watchdog from firing again on
    // the next Tick.
    armed_ = false;
    armedAt_ = 0;
    timeoutMs_ = 0;
}

uint8_t CypressClockChip::ReadOnlyBits(uint8_t reg) const {
    return reg == IdentityRegister() ? 0xFF : 0x00;
}

void CypressClockChip::WriteRegister(uint8_t reg, uint8_t value) {
    // Registers 32 to 127 are reachable by the 7-bit command but are ignored; the caller still
    // acknowledges the write.
    if (reg >= Cypress::kRegisterCount) return;
    uint8_t keep = ReadOnlyBits(reg);
    // Example: with keep 0x1F on the latch, writing 0xE3 over 0x0A stores 0x0A | 0xE0 = 0xEA.
    regs_[reg] = uint8_t((regs_[reg] & keep) | (value & ~keep));
}

void CypressClockChip::FollowWatchdog() {
    bool enabled = WatchdogEnabled();
    // Only the change from off to on arms the watchdog; while it is armed, later writes leave
    // armedAt_ and timeoutMs_ untouched.
    if (enabled && !armed_) {
        armed_ = true;
        armedAt_ = machine_.Millis();
        timeoutMs_ = WatchdogTimeoutMs();
    } else if (!enabled) {
        armed_ = false;
    }
}

bool CypressClockChip::WriteByteData(uint8_t command, uint8_t value) {
    if (!(command & Cypress::kByteMode)) return false;
    WriteRegister(command & Cypress::kRegisterMask, value);
    FollowWatchdog();
    return true;
}

bool CypressClockChip::ReadByteData(uint8_t command, uint8_t& value) {
    if (!(command & Cypress::kByteMode)) return false;
    value = Register(command & Cypress::kRegisterMask);
    return true;
}

bool CypressClockChip::WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) {
    // The start register comes from the block command with no byte-mode test, and registers 32 and
    // up are dropped. The watchdog is checked once after the whole block, so a block that clears
    // and then sets the enable bits does not restart the count.
    for (uint32_t i = 0; i < count; ++i) WriteRegister(uint8_t(command + i), data[i]);
    FollowWatchdog();
    return true;
}

bool CypressClockChip::ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) {
    // The reported count is the model's ByteCount, whatever the caller asked for; indices of 32
    // and up read as 0 through Register.
    count = ByteCount();
    for (uint32_t i = 0; i < count; ++i) data[i] = Register(uint8_t(command + i));
    return true;
}

void CypressClockChip::Tick(uint32_t now) {
    // Unsigned subtraction keeps the comparison right across a wrap of the millisecond counter; a
    // time-out of 0 fires on the first Tick after arming.
    if (!armed_ || now - armedAt_ < timeoutMs_) return;
    armed_ = false;
    WatchdogReset(machine_);
}

uint32_t CypressClockChip::WatchdogLeftMs() const {
    if (!armed_) return 0;
    uint32_t gone = machine_.Millis() - armedAt_;
    return gone < timeoutMs_ ? timeoutMs_ - gone : 0;
}

uint32_t CypressClockChip::BandKHz(const Band* bands, uint32_t cpuDivider, bool pci) const {
    uint32_t cpu = CpuKHz();
    // The select logic sees the CPU clock to 100 kHz.
    uint32_t cpu100KHz = DivideNearest(cpu, 100);
    const Band* band = bands;
    while (band->below100KHz != kLastBand && cpu100KHz >= band->below100KHz) ++band;
    return DivideNearest(cpu * cpuDivider, pci ? band->pci : band->agp);
}

void CypressClockChip::Show(Text& out) const {
    out.Line("clockgen", Model());
    out.LineDecimal("clockgen.strap_fs", strap_);
    out.LineDecimal("clockgen.cpu_khz", CpuKHz());
    out.LineDecimal("clockgen.agp_khz", AgpKHz());
    out.LineDecimal("clockgen.pci_khz", PciKHz());
    out.LineDecimal("clockgen.m", PllM());
    out.LineDecimal("clockgen.n", PllN());
    out.Line("clockgen.pll", ProgramEnabled() ? "registers" : "straps");
    out.Line("clockgen.watchdog", armed_ ? "armed" : "off");
    out.LineDecimal("clockgen.watchdog_left_ms", WatchdogLeftMs());
    out.Add("clockgen.regs=");
    for (uint8_t i = 0; i < Cypress::kRegisterCount; ++i) {
        if (i) out.Add(' ');
        out.Hex(regs_[i], 2);
    }
    out.Add('\n');
}

}  // namespace board
