#include "hardware/MSupport.h"

void MSupport::EndWatchdogThread() {}

// Until the watchdog thread stands, a clock change programs the chip unwatched.
void MSupport::WatchClockChange(bool) {}
