/*
 * Builds the IT8722F monitor: chip id low byte 0x22, undivided 3.3 V input.
 */
#include "hardware/monitor/IT8722FIo.h"

namespace {
const uint32_t kChipIdLow = 0x22;
}

IT8722FIo::IT8722FIo() : ITEHwMonitorIo("IT8722F", kChipIdLow, ResistorPair{0, 0}) {}
