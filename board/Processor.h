#pragma once
// The processor in the socket, as far as the board's state report needs it: the highest CPU clock
// at which it runs stably (the preset's limit, in kHz) and whether the clock generator's CPU
// output is above it now. Above the limit a real machine fails soon after; the report says so
// (cpu.unstable=1) and the machine around the board acts on it. A board without a modelled clock
// generator, or a preset without a limit (0), is never unstable.
#include <stdint.h>
#include "board/Device.h"

namespace board {

class ClockChip;
class Machine;
struct Preset;

class Processor : public Part {
public:
    // clock: the clock generator built for the board (0: none), which the machine owns.
    Processor(const ClockChip* clock, uint32_t stableKHz);
    void PowerOn() override {}  // nothing of its own to reset: it follows the clock
    void Show(Text& out) const override;

    uint32_t StableKHz() const { return stableKHz_; }
    bool Unstable() const;

private:
    const ClockChip* clock_;
    uint32_t stableKHz_;
};

// After the clock generator: the processor runs on the chip built for the board, whatever a test
// later puts at the chip's address.
void BuildProcessor(Machine& machine, const Preset& preset);

}  // namespace board
