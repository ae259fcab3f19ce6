#include "hardware/hub/PciMchIo.h"

#include "hardware/access/Rounding.h"

namespace {

constexpr unsigned kRegisters = 256;

struct WordsRead {
    bool active;
    bool known[kRegisters];
    uint16_t word[kRegisters];
};

WordsRead wordsRead;

}  // namespace

PciMchIo::OneReadEach::OneReadEach() { wordsRead = {true, {}, {}}; }

PciMchIo::OneReadEach::~OneReadEach() { wordsRead.active = false; }

// A failed read (0) stands for the search too: the driver that refused one candidate refuses
// the next.
uint16_t PciMchIo::HubWord(uint8_t reg) {
    if (wordsRead.active && wordsRead.known[reg]) return wordsRead.word[reg];
    const uint16_t word = ReadPciConfigWord(0, 0, 0, reg);
    if (wordsRead.active) {
        wordsRead.known[reg] = true;
        wordsRead.word[reg] = word;
    }
    return word;
}

bool PciMchIo::HubIs(uint16_t vendorId, uint16_t deviceId) {
    return HubWord(HubReg::kVendorId) == vendorId && HubWord(HubReg::kDeviceId) == deviceId;
}

double PciMchIo::RatioClock(double fsb, unsigned m, unsigned d) {
    return RoundToTenth(static_cast<long double>(fsb) * m / d);
}

double PciMchIo::ReciprocalClock(double fsb, Ratio ratio) {
    const long double reciprocal = 1.0L / ratio.d;
    const double product =
        static_cast<double>(static_cast<long double>(fsb) * ratio.m * reciprocal);
    return RoundToTenth(product);
}
