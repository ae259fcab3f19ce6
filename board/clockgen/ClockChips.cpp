/*
 * Builds clock generators by model name and puts them on the SMBus. MakeClockChip looks the name
 * up in a fixed table of factory functions, hands the new chip to the machine and powers it on.
 * BuildClockChip attaches the result at 0xD2, where ClockChipOf later finds it. WatchdogReset is
 * what a chip calls when its watchdog runs out.
 */
#include "board/clockgen/ClockChips.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/clockgen/CY28323.h"
#include "board/clockgen/CY28325.h"
#include "board/clockgen/CY28341.h"
#include "board/clockgen/CY28349.h"
#include "board/clockgen/CY28405.h"
#include "board/clockgen/ICS950218.h"
#include "board/clockgen/ICS950905.h"
#include "board/clockgen/ICS950910.h"
#include "board/clockgen/ICS94228.h"
#include "board/clockgen/ICS9428.h"
#include "board/clockgen/ICS952001.h"
#include "board/clockgen/ICS952005.h"
#include "board/clockgen/W312.h"

namespace board {

namespace {

const char kWatchdogResets[] = "watchdog_resets";

// One instantiation per model gives every table row a plain function pointer with the same
// signature.
template <class Chip>
ClockChip* Make(Machine& machine, uint8_t strap) {
    return new Chip(machine, strap);
}

struct ClockChipModel {
    const char* name;
    ClockChip* (*make)(Machine& machine, uint8_t strap);
};

const ClockChipModel kModels[] = {
    {"ICS950218", Make<ICS950218>}, {"ICS950905", Make<ICS950905>}, {"ICS950910", Make<ICS950910>},
    {"ICS94228", Make<ICS94228>},   {"ICS9428", Make<ICS9428>},     {"ICS952005", Make<ICS952005>},
    {"ICS952001", Make<ICS952001>}, {"W312", Make<W312>},           {"CY28323", Make<CY28323>},
    {"CY28325", Make<CY28325>},     {"CY28405", Make<CY28405>},     {"CY28341", Make<CY28341>},
    {"CY28349", Make<CY28349>},
};

}  // namespace

ClockChip* MakeClockChip(Machine& machine, const char* model, uint8_t strap) {
    if (!model) return 0;
    // Names must match exactly and the first match wins; an unknown name falls through to 0
    // without creating anything.
    for (uint32_t i = 0; i < Count(kModels); ++i) {
        if (!TextEqual(model, kModels[i].name)) continue;
        ClockChip* chip = machine.Adopt(kModels[i].make(machine, strap));
        // Powering on here means the returned chip already holds its identity, latched straps and
        // ROM PLL pair.
        if (chip) chip->PowerOn();
        return chip;
    }
    return 0;
}

void WatchdogReset(Machine& machine) {
    machine.Remember(kWatchdogResets, machine.Recall(kWatchdogResets) + 1);
    machine.PowerOn();
}

void BuildClockChip(Machine& machine, const Preset& preset) {
    ClockChip* chip = MakeClockChip(machine, preset.clockChip, preset.clockStrap);
    // For an unknown or missing model nothing is attached, and ClockChipOf then sees no chip at
    // 0xD2.
    if (chip) machine.Smbus().Attach(kClockChipAddress, chip);
}

ClockChip* ClockChipOf(Machine& machine) {
    // Only this family's builder attaches at 0xD2.
    return static_cast<ClockChip*>(machine.Smbus().Slave(kClockChipAddress));
}

}  // namespace board
