#pragma once
// The memory controller hub (north bridge) at PCI 0:0.0: one leaf class per hub model, or per
// group of models that share their clock registers. A leaf recognises its hub, says whether the
// board is an Athlon platform and turns the FSB clock into the memory clock from the hub's
// clock-ratio registers. The family only reads configuration space.
// Board model: a plain board::PciFunction that each preset fills (board/presets).
#include <stdint.h>

#include "classlib/AnsiString.h"
#include "hardware/access/IOInterface.h"

class PciMchIo : public IOInterface {
public:
    // Memory side M and FSB side D of the clock; {1, 1} runs the memory at the FSB clock.
    struct Ratio {
        unsigned m;
        unsigned d;
    };
    static constexpr Ratio kAtFsb = {1, 1};

    // The owner deletes a leaf through this base.
    virtual ~PciMchIo() {}

    // True when 0:0.0 is this leaf's hub; reads configuration space and changes nothing.
    virtual bool Detect() = 0;
    // The memory clock in MHz for the FSB clock fsb in MHz, read from the hub at every call.
    virtual double GetMemClock(double fsb) = 0;

    AnsiString GetName() const { return Name; }
    AnsiString GetDescription() const { return Description; }
    bool IsAthlonChipset() const { return AthlonChipset; }

protected:
    PciMchIo(const char* name, const char* description, bool athlonChipset)
        : Name(name), Description(description), AthlonChipset(athlonChipset) {}

    // The word that begins at reg of 0:0.0 (0 when the read failed); a byte register is the low
    // byte of the word read at its own number.
    uint16_t HubWord(uint8_t reg);
    uint8_t HubByte(uint8_t reg) { return static_cast<uint8_t>(HubWord(reg) & 0xFF); }
    // The identity test every leaf begins with: vendor id, then device id, as 16 bits.
    bool HubIs(uint16_t vendorId, uint16_t deviceId);

    // fsb × m / d at extended precision, rounded to one decimal. d is never 0.
    static double RatioClock(double fsb, unsigned m, unsigned d);
    // fsb × m times the reciprocal of d held at extended precision, the product stored as a
    // double before it is rounded to one decimal: the same ratio can round the other way than
    // RatioClock (115 × 133 / 100 gives 152.9 here, 153.0 there). d is never 0.
    static double ReciprocalClock(double fsb, Ratio ratio);

    AnsiString Name;
    AnsiString Description;
    bool AthlonChipset;
};

// Configuration registers of 0:0.0 that the hub leaves read.
namespace HubReg {
const uint8_t kVendorId = 0x00;
const uint8_t kDeviceId = 0x02;
const uint8_t kRevision = 0x08;
}  // namespace HubReg
