#pragma once
// What the eleven Intel hubs share: vendor 0x8086, no Athlon platform, the capability bytes that
// tell the members of one device id apart, and the three ratio rules of the clock-ratio word.
#include <stdint.h>

#include "hardware/hub/PciMchIo.h"

namespace IntelHub {
const uint16_t kVendorId = 0x8086;

const uint16_t kDevice845 = 0x1A30;   // 845, 845E
const uint16_t kDevice845G = 0x2560;  // 845G, 845GL, 845GE, 845GV, 845PE
const uint16_t kDevice865 = 0x2570;   // 865SDG, 865PE, 865P
const uint16_t kDevice875 = 0x2578;   // 875P

const uint8_t kCapabilityE7 = 0xE7;
const uint8_t kCapabilityE8 = 0xE8;
const uint8_t kRatioWord = 0xC6;

// Fields of the ratio word.
const uint16_t kFsb133 = 1 << 12;       // 845 and 845G: FSB side 133 (else 100)
const uint16_t kMem133 = 1 << 11;       // 845: memory side 133 (else 100)
const unsigned kMemSelectShift = 10;    // bits 11:10, memory side of the 845G and 865 rules
const uint16_t kFsbSelect865 = 0x0003;  // bits 1:0, FSB side of the 865 rule
}  // namespace IntelHub

class IntelMchIo : public PciMchIo {
protected:
    IntelMchIo(const char* name, const char* description) : PciMchIo(name, description, false) {}

    Ratio Ratio845();
    Ratio Ratio845G();
    // sdg: the 865SDG's row for FSB select 10 with memory select 00 or 11 (133 instead of 166).
    Ratio Ratio865(bool sdg);

    bool IntelHubIs(uint16_t deviceId) { return HubIs(IntelHub::kVendorId, deviceId); }
    bool CapabilityBytesAre(uint8_t e7, uint8_t e8);
    double ClockFor(double fsb, Ratio ratio) { return RatioClock(fsb, ratio.m, ratio.d); }

private:
    uint16_t RatioWord() { return HubWord(IntelHub::kRatioWord); }
};
