#include "board/Rtc146818.h"
#include "board/Machine.h"
#include "board/Text.h"

namespace board {

Rtc146818::Rtc146818() : index_(0) { FillBytes(ram_, 0, sizeof(ram_)); }

uint8_t Rtc146818::ReadPort(uint16_t port) {
    if (port != kDataPort) return 0xFF;  // the index port cannot be read back
    switch (index_) {
    case kStatusC: return 0;
    case kStatusD: return kValidRam;
    default: return ram_[index_];
    }
}

void Rtc146818::WritePort(uint16_t port, uint8_t value) {
    if (port == kIndexPort) index_ = value & kIndexMask;
    else if (index_ != kStatusC && index_ != kStatusD) ram_[index_] = value;
}

// A reset leaves the battery-backed RAM alone.
void Rtc146818::PowerOn() { index_ = 0; }

void BuildRtc(Machine& machine, const Preset&) {
    Rtc146818* rtc = machine.Adopt(new Rtc146818);
    if (rtc) machine.MapPorts(Rtc146818::kIndexPort, 2, rtc);
}

}  // namespace board
