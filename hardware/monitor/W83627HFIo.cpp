/*
 * Builds the W83627HF monitor: chip id 0x21, second core voltage measured.
 */
#include "hardware/monitor/W83627HFIo.h"

namespace {
const uint32_t kChipId = 0x21;
}

W83627HFIo::W83627HFIo() : WinbondHwMonitorIo("W83627HF", kChipId, true) {}
