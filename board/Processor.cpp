#include "board/Processor.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/chips/ClockChips.h"
#include "board/chips/IcsClockChip.h"

namespace board {

Processor::Processor(Machine& machine, uint32_t stableKHz)
    : machine_(machine), stableKHz_(stableKHz) {}

bool Processor::Unstable() const {
    const IcsClockChip* chip = ClockChipOf(machine_);
    return chip && stableKHz_ && chip->CpuKHz() > stableKHz_;
}

void Processor::Show(Text& out) const {
    out.LineDecimal("cpu.stable_khz", stableKHz_);
    out.LineDecimal("cpu.unstable", Unstable() ? 1 : 0);
}

void BuildProcessor(Machine& machine, const Preset& preset) {
    machine.Adopt(new Processor(machine, preset.stableCpuKHz));
}

}  // namespace board
