/*
 * The three ratio rules turn the hub's clock-ratio word at 0xC6 into a memory side M and an FSB
 * side D. The leaves pass that pair to ClockFor, which scales the FSB by M/D.
 */
#include "hardware/hub/IntelMchIo.h"

using namespace IntelHub;

bool IntelMchIo::CapabilityBytesAre(uint8_t e7, uint8_t e8) {
    return HubByte(kCapabilityE7) == e7 && HubByte(kCapabilityE8) == e8;
}

IntelMchIo::Ratio IntelMchIo::Ratio845() {
    uint16_t w = RatioWord();
    return {(w & kMem133) ? 133u : 100u, (w & kFsb133) ? 133u : 100u};
}

IntelMchIo::Ratio IntelMchIo::Ratio845G() {
    // Memory selects 0 and 3 both give 100. Example: bits 11:10 = 01 with the FSB bit set gives
    // {166, 133}.
    static const unsigned kMemory[4] = {100, 166, 133, 100};
    uint16_t w = RatioWord();
    return {kMemory[(w >> kMemSelectShift) & 3], (w & kFsb133) ? 133u : 100u};
}

IntelMchIo::Ratio IntelMchIo::Ratio865(bool sdg) {
    // Memory side by memory select, for FSB 133 and FSB 200; FSB 100 always runs memory at 133.
    static const unsigned kMemoryAt133[4] = {133, 166, 166, 166};
    static const unsigned kMemoryAt200[4] = {166, 166, 200, 166};
    static const unsigned kMemoryAt200Sdg[4] = {133, 166, 200, 133};
    uint16_t w = RatioWord();
    unsigned memSelect = (w >> kMemSelectShift) & 3;
    // FSB selects 0 and 3 both fall to the default, memory 133 over FSB 100. Example: FSB select 2
    // with memory select 3 gives 166/200, or 133/200 on the SDG.
    switch (w & kFsbSelect865) {
    case 1: return {kMemoryAt133[memSelect], 133};
    case 2: return {(sdg ? kMemoryAt200Sdg : kMemoryAt200)[memSelect], 200};
    default: return {133, 100};
    }
}
