/*
 * Holds the PLL arithmetic and watchdog timing shared by the Cypress chips on the single 48 MHz
 * reference. The register pair makes reference x (N + 3) / (M + 3). LoadRomPll searches for the
 * pair nearest a frequency, and each model's timer byte gives the time-out.
 */
#include "board/clockgen/Cypress48MhzChip.h"

namespace board {

namespace {
const uint32_t kMaxM = 0x7F;
const uint32_t kMaxN = 0xFF;

uint32_t Pll10Hz(uint32_t m, uint32_t n) {
    return DivideNearest(Cypress48::kReference10Hz * (n + 3), m + 3);
}

uint32_t Distance(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }
}  // namespace

uint32_t Cypress48MhzChip::PllKHz() const { return DivideNearest(Pll10Hz(PllM(), PllN()), 100); }

// The ROM's pair is the one that comes nearest the frequency.
void Cypress48MhzChip::LoadRomPll(uint32_t khz) {
    uint32_t want10Hz = khz * 100;
    uint32_t bestM = 0, bestN = 0, bestError = 0xFFFFFFFFu;
    for (uint32_t m = 0; m <= kMaxM; ++m) {
        // This solves for N + 3 directly. Example: 133330 kHz with m = 0 gives 39999000 / 4800741,
        // about 8.33, rounded to 8, so N = 5, which makes 12801976, or 128020 kHz.
        uint32_t n3 = DivideNearest(want10Hz * (m + 3), Cypress48::kReference10Hz);
        // Values below 3 or above 258 cannot be stored in byte 13.
        if (n3 < 3 || n3 - 3 > kMaxN) continue;
        uint32_t error = Distance(Pll10Hz(m, n3 - 3), want10Hz);
        if (error < bestError) {
            bestError = error;
            bestM = m;
            bestN = n3 - 3;
        }
    }
    regs_[Cypress48::kRegPllN] = uint8_t(bestN);
    regs_[Cypress48::kRegPllM] = uint8_t(bestM & Cypress48::kMMask);
}

bool Cypress48MhzChip::WatchdogEnabled() const {
    return (regs_[Cypress48::kRegWatchdogControl] & Cypress48::kWatchdogEnable) ==
           Cypress48::kWatchdogEnable;
}

uint32_t Cypress48MhzChip::WatchdogTimeoutMs() const {
    uint8_t timer = regs_[TimerRegister()];
    // Example: timer byte 0x15 has the unit bit set and count (0x15 >> 1) & 0x1F = 10, so the
    // time-out is 10 x 2500 = 25000 ms; a count of 0 gives a time-out of 0.
    uint32_t count = (timer >> Cypress48::kTimerCountShift) & Cypress48::kTimerCountMask;
    return count *
           ((timer & Cypress48::kTimerLongUnit) ? Cypress48::kLongUnitMs : Cypress48::kShortUnitMs);
}

}  // namespace board
