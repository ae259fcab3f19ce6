/*
 * The CY28341 on the shared Cypress clock model: a 16-entry strap table whose FS3 latches apart
 * from FS2:0 in byte 0. It adds a programmable PLL: N in byte 7 and M in byte 9 bits 6:1 scale a
 * reference counted in 10 Hz units. Byte 9 bit 0 enables programming, and the four low bits of
 * byte 6 the watchdog. LoadRomPll picks N and M for a wanted frequency, and PllKHz turns them back
 * into kHz.
 */
#include "board/clockgen/CY28341.h"

namespace board {

namespace {
const uint8_t kRegFsLatch = 0;
const uint8_t kRegWatchdog = 6;
const uint8_t kRegPllN = 7;
const uint8_t kRegPllM = 9;
const uint8_t kFsLowShift = 4;  // byte 0 bits 6:4
const uint8_t kFsLowBits = 0x70;
const uint8_t kFsHighBit = 0x02;       // byte 0 bit 1: FS3
const uint8_t kWatchdogEnable = 0x0F;  // byte 6
const uint8_t kNMask = 0x7F;           // byte 7
const uint8_t kMShift = 1;             // byte 9 bits 6:1
const uint8_t kMMask = 0x3F;
const uint8_t kProgramEnable = 0x01;  // byte 9
const uint32_t kMaxN = 0x7F;
const uint32_t kMaxM = 0x3F;
const uint32_t kReference10Hz = 9601600;
const uint32_t kCpuDivider = 2;

const uint32_t kFrequencyKHz[16] = {
    66800, 100000, 120000, 133300, 72000, 105000, 160000, 140000,
    77000, 110000, 180000, 166600, 90000, 100000, 200000, 133300,
};

const CypressClockChip::Band kBands[] = {
    {667, 2, 4},   {1200, 3, 6},  {1600, 4, 8},
    {1610, 6, 12}, {2000, 5, 10}, {CypressClockChip::kLastBand, 6, 12},
};

uint32_t Distance(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }
}  // namespace

uint32_t CY28341::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x0F]; }

void CY28341::LatchStrap(uint8_t fs) {
    // Strap 0xB latches FS2:0 = 3 into bits 6:4 and FS3 into bit 1: 0x30 | 0x02 = 0x32.
    regs_[kRegFsLatch] = uint8_t(((fs & 7) << kFsLowShift) | ((fs & 8) ? kFsHighBit : 0));
}

uint8_t CY28341::ReadOnlyBits(uint8_t reg) const {
    return reg == kRegFsLatch ? uint8_t(kFsLowBits | kFsHighBit)
                              : CypressClockChip::ReadOnlyBits(reg);
}

uint32_t CY28341::PllM() const { return (regs_[kRegPllM] >> kMShift) & kMMask; }

uint32_t CY28341::PllN() const { return regs_[kRegPllN] & kNMask; }

bool CY28341::ProgramEnabled() const { return (regs_[kRegPllM] & kProgramEnable) != 0; }

uint32_t CY28341::PllKHz() const {
    // A reference divider of 0 stops the PLL.
    return PllM() ? DivideNearest(DivideNearest(kReference10Hz * PllN(), PllM()), 100) : 0;
}

void CY28341::LoadRomPll(uint32_t khz) {
    uint32_t want10Hz = khz * 100;
    uint32_t bestM = 1, bestN = 0, bestError = 0xFFFFFFFFu;
    // Tries every M from 1 to 63 with its nearest N, skips N above 127, and keeps the least error;
    // on a tie the smaller M stays. If no M gives N within 127, N 0 and M 1 remain, and PllKHz
    // reads 0.
    for (uint32_t m = 1; m <= kMaxM; ++m) {
        uint32_t n = DivideNearest(want10Hz * m, kReference10Hz);
        if (n > kMaxN) continue;
        uint32_t error = Distance(DivideNearest(kReference10Hz * n, m), want10Hz);
        if (error < bestError) {
            bestError = error;
            bestM = m;
            bestN = n;
        }
    }
    regs_[kRegPllN] = uint8_t(bestN);
    // M is shifted into bits 6:1, which leaves bit 0 clear: loading the ROM value clears the
    // program-enable bit.
    regs_[kRegPllM] = uint8_t(bestM << kMShift);
}

bool CY28341::WatchdogEnabled() const {
    // Enabled only when all four low bits of byte 6 are set.
    return (regs_[kRegWatchdog] & kWatchdogEnable) == kWatchdogEnable;
}

uint32_t CY28341::AgpKHz() const { return BandKHz(kBands, kCpuDivider, false); }

uint32_t CY28341::PciKHz() const { return BandKHz(kBands, kCpuDivider, true); }

}  // namespace board
