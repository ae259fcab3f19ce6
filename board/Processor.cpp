/*
 * The processor as a part of the machine: Unstable compares the board's clock chip's current CPU
 * clock with the preset's limit, and Show reports both.
 */
#include "board/Processor.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/clockgen/ClockChips.h"
#include "board/clockgen/ClockChip.h"

namespace board {

Processor::Processor(const ClockChip* clock, uint32_t stableKHz)
    : clock_(clock), stableKHz_(stableKHz) {}

// A null clock or a zero limit returns false before CpuKHz is asked.
bool Processor::Unstable() const { return clock_ && stableKHz_ && clock_->CpuKHz() > stableKHz_; }

void Processor::Show(Text& out) const {
    out.LineDecimal("cpu.stable_khz", stableKHz_);
    out.LineDecimal("cpu.unstable", Unstable() ? 1 : 0);
}

void BuildProcessor(Machine& machine, const Preset& preset) {
    machine.Adopt(new Processor(ClockChipOf(machine), preset.stableCpuKHz));
}

}  // namespace board
