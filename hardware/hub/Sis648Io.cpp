/*
 * Recognises the SiS 648 by device id and looks up its memory-to-FSB ratio from a 4-bit key in the
 * word at 0x76.
 */
#include "hardware/hub/Sis648Io.h"

namespace {
const uint16_t kDevice = 0x0648;
const uint8_t kRatioWord = 0x76;
const unsigned kKeyShift = 2;  // bits 5:2
const uint16_t kKeyMask = 0xF;

typedef PciMchIo::Ratio Ratio;
constexpr Ratio kFsb = PciMchIo::kAtFsb;

// By the key; 0 and 8 to 15 run the memory at the FSB clock.
const Ratio kByKey[16] = {
    kFsb, {2, 1}, {3, 2}, {9, 10}, {4, 3}, {5, 3}, {5, 4}, {6, 5},
    kFsb, kFsb,   kFsb,   kFsb,    kFsb,   kFsb,   kFsb,   kFsb,
};
}  // namespace

Sis648Io::Sis648Io() : SisMchIo("SiS 648", "SiS 648 Memory Controller Hub", false) {}

bool Sis648Io::Detect() { return SisHubIs(kDevice); }

double Sis648Io::GetMemClock(double fsb) {
    // Example: a word of 0x0010 gives key 4 and ratio 4/3, so an FSB of 100 MHz becomes 133.3.
    unsigned key = (HubWord(kRatioWord) >> kKeyShift) & kKeyMask;
    return ReciprocalClock(fsb, kByKey[key]);
}
