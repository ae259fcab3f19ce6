#pragma once
// What the six VIA hubs share: vendor 0x1106 and the clock registers of function 0, each byte read
// as the low byte of the word at its own number. The memory clock is fsb × M times the reciprocal
// of D, stored as a double before it is rounded (ReciprocalClock).
//   byte 0x54   bits 7:6: the FSB select s
//   byte 0x67   bit 7: the memory select that the KT hubs' rows 8 and 12 depend on
//   byte 0x69   bits 7:6: the DRAM clock select d; bit 6 alone on the DDR266 hubs
// The ratio key k = 4 × s + d picks a row of a hub's table.
#include <stdint.h>

#include "hardware/hub/PciMchIo.h"

namespace ViaHub {
const uint16_t kVendorId = 0x1106;

const uint8_t kFsbSelect = 0x54;
const uint8_t kMemorySelect = 0x67;
const uint8_t kDramSelect = 0x69;

const unsigned kSelectShift = 6;        // bits 7:6 of 0x54 and 0x69
const uint8_t kFsbSelectHigh = 0x80;    // 0x54 bit 7: the P4M266 runs the memory at the FSB clock
const uint8_t kMemorySelectBit = 0x80;  // 0x67 bit 7
const uint8_t kDdr266Bit = 0x40;        // 0x69 bit 6

const unsigned kKeys = 16;
}  // namespace ViaHub

class ViaMchIo : public PciMchIo {
protected:
    ViaMchIo(const char* name, const char* description, bool athlonChipset)
        : PciMchIo(name, description, athlonChipset) {}

    bool ViaHubIs(uint16_t deviceId) { return HubIs(ViaHub::kVendorId, deviceId); }
    // k = 4 × s + d, byte 0x54 read before byte 0x69.
    unsigned RatioKey();
    bool MemorySelectSet() { return (HubByte(ViaHub::kMemorySelect) & ViaHub::kMemorySelectBit); }
    // The DDR266 hubs: 133/100 with bit 6 of 0x69 set, the FSB clock without.
    Ratio Ddr266Ratio();
    double ClockFor(double fsb, Ratio ratio) { return ReciprocalClock(fsb, ratio); }
};
