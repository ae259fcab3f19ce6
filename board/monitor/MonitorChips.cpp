/*
 * Builds the hardware monitor named by the preset's Super I/O, choosing a factory by name from a
 * table, then hands the chip to the machine and maps its ports. Later calls find the chip again
 * through the device mapped at the monitor's address port, so a sensor input can be changed by its
 * name.
 */
#include "board/monitor/MonitorChips.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/monitor/IT8705F.h"
#include "board/monitor/IT8712F.h"
#include "board/monitor/IT8722F.h"
#include "board/monitor/W83627HF.h"
#include "board/monitor/W83697HF.h"

namespace board {

namespace {

// Every model answers its hardware monitor at this address port, and nothing else maps it.
const uint16_t kMonitorAddressPort = 0x295;

template <class Chip>
HwMonitorChip* Make(const MonitorInputs& inputs) {
    // One instantiation per model lets the table hold plain function pointers.
    return new Chip(inputs);
}

struct MonitorChipModel {
    const char* name;
    HwMonitorChip* (*make)(const MonitorInputs& inputs);
};

const MonitorChipModel kModels[] = {
    {"W83627HF", Make<W83627HF>}, {"W83697HF", Make<W83697HF>}, {"IT8712F", Make<IT8712F>},
    {"IT8705F", Make<IT8705F>},   {"IT8722F", Make<IT8722F>},
};

}  // namespace

void BuildMonitorChip(Machine& machine, const Preset& preset) {
    // Without a Super I/O name nothing is built. A name missing from kModels also builds nothing,
    // without any error.
    if (!preset.superIo) return;
    const MonitorInputs& inputs =
        preset.monitorInputs ? *preset.monitorInputs : kTypicalMonitorInputs;
    for (const MonitorChipModel& model : kModels) {
        if (!TextEqual(preset.superIo, model.name)) continue;
        HwMonitorChip* chip = machine.Adopt(model.make(inputs));
        // The result of Map is not checked.
        if (chip) chip->Map(machine);
        return;
    }
}

HwMonitorChip* MonitorChipOf(Machine& machine) {
    return static_cast<HwMonitorChip*>(machine.DeviceAt(kMonitorAddressPort));
}

bool SetMonitorInput(Machine& machine, const char* name, int32_t value) {
    HwMonitorChip* chip = MonitorChipOf(machine);
    MonitorInput which;
    // The name is looked up only when a chip exists; either failure leaves the inputs unchanged.
    if (!chip || !HwMonitorChip::InputNamed(name, which)) return false;
    chip->SetInput(which, value);
    return true;
}

}  // namespace board
