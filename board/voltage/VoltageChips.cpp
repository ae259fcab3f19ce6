/*
 * Builds the preset's voltage controller by model name and attaches it at 0x9C on the SMBus, wired
 * to the hardware monitor already on the machine. ATXP3 always programs its VID through register
 * 0, while ATXP1 takes the preset's register.
 */
#include "board/voltage/VoltageChips.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/monitor/MonitorChips.h"
#include "board/voltage/ATXP1.h"
#include "board/voltage/ATXP3.h"

namespace board {

namespace {

AttansicVoltageChip* MakeAtxp3(const Preset& preset, HwMonitorChip* monitor) {
    return new ATXP3(preset.processorMv, monitor);
}

AttansicVoltageChip* MakeAtxp1(const Preset& preset, HwMonitorChip* monitor) {
    return new ATXP1(preset.processorMv, preset.voltageVidRegister, monitor);
}

struct VoltageChipModel {
    const char* name;
    AttansicVoltageChip* (*make)(const Preset& preset, HwMonitorChip* monitor);
};

const VoltageChipModel kModels[] = {
    {"ATXP3", MakeAtxp3},
    {"ATXP1", MakeAtxp1},
};

}  // namespace

void BuildVoltageChip(Machine& machine, const Preset& preset) {
    // A preset without a voltage chip gets none; a name that matches neither model also builds
    // nothing.
    if (!preset.voltageChip) return;
    for (uint32_t i = 0; i < Count(kModels); ++i) {
        if (!TextEqual(preset.voltageChip, kModels[i].name)) continue;
        AttansicVoltageChip* chip =
            machine.Adopt(kModels[i].make(preset, MonitorChipOf(machine)));
        // If the machine does not adopt the chip, 0x9C stays empty.
        if (chip) machine.Smbus().Attach(kVoltageChipAddress, chip);
        return;
    }
}

AttansicVoltageChip* VoltageChipOf(Machine& machine) {
    // Only this family's builder attaches at 0x9C.
    return static_cast<AttansicVoltageChip*>(machine.Smbus().Slave(kVoltageChipAddress));
}

}  // namespace board
