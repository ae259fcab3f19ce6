/*
 * Implements the CY28405: the strap table and FS latch in byte 0, a reference chosen by the band
 * of the strapped frequency, a 9-bit N split over bytes 12 and 13 with a 7-bit M, and the watchdog
 * in byte 11. PllKHz turns the register pair into a CPU clock, and at power-on LoadRomPll searches
 * for the pair nearest a frequency. Both go through Reference10Hz, which reads only the strap, so
 * programming the PLL never moves the reference.
 */
#include "board/clockgen/CY28405.h"

namespace board {

namespace {
const uint8_t kRegFsLatch = 0;
const uint8_t kRegWatchdog = 11;
const uint8_t kRegPllHigh = 12;
const uint8_t kRegPllLow = 13;
const uint8_t kRegControl = 14;
const uint8_t kFsBits = 0x1F;
const uint8_t kWatchdogEnable = 0x7F;  // byte 11
const uint8_t kN0 = 0x80;              // byte 13
const uint8_t kMMask = 0x7F;           // byte 13
const uint8_t kProgramEnable = 0x01;   // byte 14
const uint32_t kMaxN = 0x1FF;
const uint32_t kMaxM = 0x7F;
const uint32_t kAgpKHz = 66667;
const uint32_t kPciKHz = 33333;

const uint32_t kFrequencyKHz[32] = {
    100700, 100200, 108000, 101200, 114000, 117000, 120000, 123000, 125700, 130300, 133600,
    134200, 134500, 148000, 152000, 156000, 160000, 164000, 167400, 170000, 175000, 180000,
    185000, 190000, 100900, 133900, 200900, 166900, 100000, 133300, 200000, 166700,
};

// The references by the strapped frequency in whole MHz, in 10 Hz.
struct ReferenceBand {
    uint32_t firstMhz, lastMhz, reference10Hz;
};
const ReferenceBand kReferenceBands[] = {
    {100, 125, 2399923},
    {126, 166, 3199897},
};
const uint32_t kOtherReference10Hz = 4799845;

uint32_t Distance(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }
}  // namespace

uint32_t CY28405::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

void CY28405::LatchStrap(uint8_t fs) { regs_[kRegFsLatch] = uint8_t(fs & kFsBits); }

uint8_t CY28405::ReadOnlyBits(uint8_t reg) const {
    return reg == kRegFsLatch ? kFsBits : CypressClockChip::ReadOnlyBits(reg);
}

// Example: a strap frequency of 133600 kHz gives 133 MHz, which falls in the 126 to 166 band, so
// the reference is 3199897; 200000 kHz falls in no band and takes the 48 MHz reference.
uint32_t CY28405::Reference10Hz() const {
    uint32_t mhz = StrapKHz() / 1000;
    for (const ReferenceBand& band : kReferenceBands)
        if (mhz >= band.firstMhz && mhz <= band.lastMhz) return band.reference10Hz;
    return kOtherReference10Hz;
}

uint32_t CY28405::PllM() const { return regs_[kRegPllLow] & kMMask; }

uint32_t CY28405::PllN() const {
    // Byte 12 shifted left once, with byte 13 bit 7 as the low bit, gives N from 0 to 511.
    return (uint32_t(regs_[kRegPllHigh]) << 1) | ((regs_[kRegPllLow] & kN0) ? 1u : 0u);
}

bool CY28405::ProgramEnabled() const { return (regs_[kRegControl] & kProgramEnable) != 0; }

uint32_t CY28405::PllKHz() const {
    // A reference divider of 0 stops the PLL.
    return PllM() ? DivideNearest(DivideNearest(Reference10Hz() * PllN(), PllM()), 100) : 0;
}

void CY28405::LoadRomPll(uint32_t khz) {
    uint32_t want10Hz = khz * 100, ref = Reference10Hz();
    uint32_t bestM = 1, bestN = 0, bestError = 0xFFFFFFFFu;
    for (uint32_t m = 1; m <= kMaxM; ++m) {
        // N is first estimated in 100 Hz units, then checked at full 10 Hz precision below.
        uint32_t n = DivideNearest(want10Hz / 10 * m, ref / 10);
        // An N wider than nine bits cannot be split over bytes 12 and 13, so that M is skipped.
        if (n > kMaxN) continue;
        uint32_t error = Distance(DivideNearest(ref * n, m), want10Hz);
        // A strict comparison keeps the smallest M among pairs with equal error.
        if (error < bestError) {
            bestError = error;
            bestM = m;
            bestN = n;
        }
    }
    // Byte 14 is left alone, so the program-enable bit stays clear and the outputs keep the strap
    // table until software sets it.
    regs_[kRegPllHigh] = uint8_t(bestN >> 1);
    regs_[kRegPllLow] = uint8_t((bestM & kMMask) | ((bestN & 1) ? kN0 : 0));
}

bool CY28405::WatchdogEnabled() const {
    return (regs_[kRegWatchdog] & kWatchdogEnable) == kWatchdogEnable;
}

uint32_t CY28405::AgpKHz() const { return kAgpKHz; }

uint32_t CY28405::PciKHz() const { return kPciKHz; }

}  // namespace board
