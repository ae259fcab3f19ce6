/*
 * Builds the IT8705F monitor: chip id low byte 0x05, undivided 3.3 V input.
 */
#include "hardware/monitor/IT8705FIo.h"

namespace {
const uint32_t kChipIdLow = 0x05;
}

IT8705FIo::IT8705FIo() : ITEHwMonitorIo("IT8705F", kChipIdLow, ResistorPair{0, 0}) {}
