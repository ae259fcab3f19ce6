// No chip class is known yet: every family stays empty.
#include "hardware/MSupport.h"

void MSupport::DetectMch() {}

void MSupport::DetectClockGen() {}

void MSupport::DetectHwMonitor() {}

void MSupport::DetectVoltageControl() {}

void MSupport::ReleaseChips() {}
