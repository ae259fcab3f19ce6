/*
 * Reads the hub's configuration words from PCI 0:0.0, and holds the two rounding paths from FSB
 * clock to memory clock that the leaves choose between.
 */
#include "hardware/hub/PciMchIo.h"

#include "hardware/access/Rounding.h"

uint16_t PciMchIo::HubWord(uint8_t reg) { return ReadPciConfigWord(0, 0, 0, reg); }

bool PciMchIo::HubIs(uint16_t vendorId, uint16_t deviceId) {
    return HubWord(HubReg::kVendorId) == vendorId && HubWord(HubReg::kDeviceId) == deviceId;
}

double PciMchIo::RatioClock(double fsb, unsigned m, unsigned d) {
    // Example: 100 × 4 / 3 = 133.33, rounded to 133.3.
    return RoundToTenth(static_cast<long double>(fsb) * m / d);
}

double PciMchIo::ReciprocalClock(double fsb, Ratio ratio) {
    const long double reciprocal = 1.0L / ratio.d;
    const double product =
        static_cast<double>(static_cast<long double>(fsb) * ratio.m * reciprocal);
    return RoundToTenth(product);
}
