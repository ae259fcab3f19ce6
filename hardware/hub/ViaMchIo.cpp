/*
 * Reads the clock-select bytes that the VIA hubs share.
 */
#include "hardware/hub/ViaMchIo.h"

using namespace ViaHub;

// Example: 0x54 = 0x40 and 0x69 = 0xC0 give s 1, d 3, key 7.
unsigned ViaMchIo::RatioKey() {
    unsigned s = HubByte(kFsbSelect) >> kSelectShift;
    unsigned d = HubByte(kDramSelect) >> kSelectShift;
    return 4 * s + d;
}

ViaMchIo::Ratio ViaMchIo::Ddr266Ratio() {
    return (HubByte(kDramSelect) & kDdr266Bit) ? Ratio{133, 100} : kAtFsb;
}
