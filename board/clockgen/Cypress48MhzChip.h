#pragma once
// The Cypress chips whose PLL runs on one 48.00741 MHz reference (W312, CY28323, CY28325,
// CY28349):
//   byte 9      watchdog control: bits 4 and 1 both set arm it
//   byte 13     N (feedback divider, multiplies by N + 3)
//   byte 14     bit 7: the PLL runs on bytes 13 and 14 (else on the straps); bits 6:0: M
//               (reference divider, divides by M + 3)
//   timer byte  (the model's) bit 0: unit 2.5 s (set) or 150 ms (clear); bits 5:1: count
//
//   CPU = 48.00741 MHz x (N + 3) / (M + 3)
#include "board/clockgen/CypressClockChip.h"

namespace board {

namespace Cypress48 {
const uint8_t kRegWatchdogControl = 9;
const uint8_t kRegPllN = 13;
const uint8_t kRegPllM = 14;
const uint8_t kProgramEnable = 0x80;   // byte 14
const uint8_t kMMask = 0x7F;           // byte 14
const uint8_t kWatchdogEnable = 0x12;  // byte 9
const uint8_t kTimerLongUnit = 0x01;   // timer byte
const uint8_t kTimerCountShift = 1;
const uint8_t kTimerCountMask = 0x1F;
const uint32_t kLongUnitMs = 2500;
const uint32_t kShortUnitMs = 150;
const uint32_t kReference10Hz = 4800741;
}  // namespace Cypress48

class Cypress48MhzChip : public CypressClockChip {
public:
    Cypress48MhzChip(Machine& machine, uint8_t strap) : CypressClockChip(machine, strap) {}

    uint32_t PllM() const override { return regs_[Cypress48::kRegPllM] & Cypress48::kMMask; }
    uint32_t PllN() const override { return regs_[Cypress48::kRegPllN]; }

protected:
    virtual uint8_t TimerRegister() const = 0;

    bool ProgramEnabled() const override {
        return (regs_[Cypress48::kRegPllM] & Cypress48::kProgramEnable) != 0;
    }
    uint32_t PllKHz() const override;
    void LoadRomPll(uint32_t khz) override;
    bool WatchdogEnabled() const override;
    uint32_t WatchdogTimeoutMs() const override;
};

}  // namespace board
