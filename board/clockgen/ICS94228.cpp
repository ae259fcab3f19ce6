/*
 * Adds the ICS94228's own parts to the ICS base: its strap table and FS latch in byte 0 bits 4:0,
 * a 9-bit N and 7-bit M split over bytes 9 and 10, AGP and PCI dividers chosen by the band of the
 * CPU clock, and a watchdog driven by the exact value of byte 4.
 */
#include "board/clockgen/ICS94228.h"

namespace board {

namespace {
const uint8_t kFsMask = 0x1F;
const uint8_t kN0Bit = 0x80;  // byte 9
const uint8_t kMMask = 0x7F;  // byte 9

// The straps' frequencies: the four bus speeds of the Athlon, then steps above and below them.
const uint32_t kFrequencyKHz[32] = {
    100000, 133330, 166660, 200000, 105000, 138000, 170000, 205000, 110000, 140000, 175000,
    210000, 115000, 145000, 180000, 215000, 90000,  120000, 150000, 190000, 95000,  125000,
    155000, 195000, 66660,  83330,  100900, 133900, 102000, 136000, 168000, 202000,
};

// The last row's limit is the largest uint32_t, so it takes any CPU clock the earlier rows leave.
const IcsOutputBand kBands[] = {
    {66650, 1, 4}, {130000, 3, 6}, {160000, 4, 8}, {200000, 5, 10}, {0xFFFFFFFFu, 6, 12},
};
}  // namespace

void ICS94228::PowerOn() {
    IcsClockChip::PowerOn();
    // This runs after the base power-on, so byte 4 ends at 0x44, a value that holds the watchdog
    // stopped.
    regs_[kRegWatchdog] = kWatchdogStop;
}

uint32_t ICS94228::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & kFsMask]; }

void ICS94228::LatchStrap(uint8_t fs) {
    // Bits 7:5 of byte 0 keep whatever they held.
    regs_[kRegFs] = uint8_t((regs_[kRegFs] & ~kFsMask) | (fs & kFsMask));
}

uint8_t ICS94228::ReadOnlyBits(uint8_t reg) const {
    return reg == kRegFs ? kFsMask : IcsClockChip::ReadOnlyBits(reg);
}

uint32_t ICS94228::RegisterM() const { return regs_[kRegPllMN0] & kMMask; }

uint32_t ICS94228::RegisterN() const {
    return uint32_t(regs_[kRegPllN]) << 1 | ((regs_[kRegPllMN0] & kN0Bit) ? 1u : 0u);
}

void ICS94228::StorePll(uint32_t m, uint32_t n) {
    regs_[kRegPllMN0] = uint8_t((m & kMMask) | ((n & 1) ? kN0Bit : 0));
    regs_[kRegPllN] = uint8_t(n >> 1);
}

uint32_t ICS94228::AgpKHz() const { return OutputKHz(BandOf(kBands, CpuKHz()).agp); }

uint32_t ICS94228::PciKHz() const { return OutputKHz(BandOf(kBands, CpuKHz()).pci); }

void ICS94228::Written(uint8_t reg, uint8_t before) {
    if (reg != kRegWatchdog) return;
    // Any value other than 0xFF stops the count. Only a change to 0xFF starts a 45 s count, and
    // rewriting 0xFF while it counts leaves it running.
    if (regs_[reg] != kWatchdogCount) StopWatchdog();
    else if (before != kWatchdogCount) StartWatchdog(kWatchdogMs);
}

}  // namespace board
