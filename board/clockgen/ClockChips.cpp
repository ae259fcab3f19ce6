#include "board/clockgen/ClockChips.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/clockgen/ICS950218.h"
#include "board/clockgen/ICS950905.h"
#include "board/clockgen/ICS950910.h"

namespace board {

namespace {

template <class Chip>
IcsClockChip* Make(Machine& machine, uint8_t strap) {
    return new Chip(machine, strap);
}

struct ClockChipModel {
    const char* name;
    IcsClockChip* (*make)(Machine& machine, uint8_t strap);
};

const ClockChipModel kModels[] = {
    {"ICS950218", Make<ICS950218>},
    {"ICS950905", Make<ICS950905>},
    {"ICS950910", Make<ICS950910>},
};

}  // namespace

void BuildClockChip(Machine& machine, const Preset& preset) {
    if (!preset.clockChip) return;
    for (uint32_t i = 0; i < Count(kModels); ++i) {
        if (!TextEqual(preset.clockChip, kModels[i].name)) continue;
        IcsClockChip* chip = machine.Adopt(kModels[i].make(machine, preset.clockStrap));
        if (chip) machine.Smbus().Attach(kClockChipAddress, chip);
        return;
    }
}

IcsClockChip* ClockChipOf(Machine& machine) {
    // Only this family's builder attaches at 0xD2.
    return static_cast<IcsClockChip*>(machine.Smbus().Slave(kClockChipAddress));
}

}  // namespace board
