/*
 * Builds the W83697HF monitor: chip id 0x60; its VCoreB reading always answers false.
 */
#include "hardware/monitor/W83697HFIo.h"

namespace {
const uint32_t kChipId = 0x60;
}

W83697HFIo::W83697HFIo() : WinbondHwMonitorIo("W83697HF", kChipId, false) {}
