#include "board/clockgen/ClockChips.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/clockgen/ICS950218.h"
#include "board/clockgen/ICS950905.h"
#include "board/clockgen/ICS950910.h"
#include "board/clockgen/ICS94228.h"
#include "board/clockgen/ICS9428.h"
#include "board/clockgen/ICS952001.h"
#include "board/clockgen/ICS952005.h"

namespace board {

namespace {

const char kWatchdogResets[] = "watchdog_resets";

template <class Chip>
IcsClockChip* Make(Machine& machine, uint8_t strap) {
    return new Chip(machine, strap);
}

struct ClockChipModel {
    const char* name;
    IcsClockChip* (*make)(Machine& machine, uint8_t strap);
};

const ClockChipModel kModels[] = {
    {"ICS950218", Make<ICS950218>}, {"ICS950905", Make<ICS950905>}, {"ICS950910", Make<ICS950910>},
    {"ICS94228", Make<ICS94228>},   {"ICS9428", Make<ICS9428>},     {"ICS952005", Make<ICS952005>},
    {"ICS952001", Make<ICS952001>},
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

void WatchdogReset(Machine& machine) {
    machine.Remember(kWatchdogResets, machine.Recall(kWatchdogResets) + 1);
    machine.PowerOn();
}

IcsClockChip* ClockChipOf(Machine& machine) {
    // Only this family's builder attaches at 0xD2.
    return static_cast<IcsClockChip*>(machine.Smbus().Slave(kClockChipAddress));
}

}  // namespace board
