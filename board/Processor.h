#pragma once
// The processor in the socket, as far as the board's state report needs it: the highest CPU clock
// at which it runs stably (the preset's limit, in kHz) and whether the clock generator's CPU
// output is above it now. Above the limit a real machine fails soon after; the report says so
// (cpu.unstable=1) and the machine around the board acts on it. A board without a modelled clock
// generator, or a preset without a limit (0), is never unstable.
#include <stdint.h>
#include "board/Device.h"

namespace board {

class Machine;
struct Preset;

class Processor : public Part {
public:
    Processor(Machine& machine, uint32_t stableKHz);
    void PowerOn() override {}           // nothing of its own to reset: it follows the clock
    void Show(Text& out) const override;

    uint32_t StableKHz() const { return stableKHz_; }
    bool Unstable() const;

private:
    Machine& machine_;
    uint32_t stableKHz_;
};

void BuildProcessor(Machine& machine, const Preset& preset);

}  // namespace board
