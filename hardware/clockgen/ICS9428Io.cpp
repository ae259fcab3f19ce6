/*
 * ICS9428 driver: detection by hub, board model and host kind, and a default clock taken from its
 * own frequency table.
 */
#include "hardware/clockgen/ICS9428Io.h"

namespace {
const char kBoardModel[] = "KWR";
}  // namespace

const double ICS9428Io::FreqTable[32] = {
    66.66, 100.0, 166.66, 133.33, 66.66,  100.0, 100.0, 133.33, 112.0, 124.0,  138.0,
    150.0, 66.66, 133.33, 150.0,  160.0,  90.0,  100.9, 103.0,  133.9, 137.33, 137.33,
    100.9, 133.9, 107.0,  107.0,  142.66, 110.0, 110.0, 146.66, 166.7, 200.0,
};

ICS9428Io::ICS9428Io() {
    Name = "ICS9428";
    Description = "ICS Programmable Timing Control Hub for AMD K7";
}

bool ICS9428Io::Detect() {
    if (!Host) return false;
    if (!HubIsAthlon(true)) return false;
    if (!BoardIs(kBoardModel)) return false;
    if (!HostKindIn(HostRange::Sis)) return false;
    // SetBlockByteCount runs only after every test has passed.
    SetBlockByteCount();
    return true;
}

// The strapped select is masked to 0..31, the table's range.
double ICS9428Io::GetDefaultCpuClock() { return FreqTable[StrappedFs() & 0x1F]; }
