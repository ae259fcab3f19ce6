#pragma once
// The Attansic jumper-free controllers (ATXP3, ATXP1), which differ only in their platform, in
// where register 6 keeps the DIMM field and, on nForce2 boards, in the VID register.
//
//   reg 0 (or 10)  programmed VID: code OR 0x20; 0 = nothing programmed
//   reg 1          default VID in bits 4:0; 0xFF = no chip
//   reg 5          written 0 before every change of the DIMM field
//   reg 6          DIMM field (the model's bits); the other bits are written back unchanged
//
// Every operation holds the SMBus semaphore across all of its transfers and calls no other
// operation while it holds it. A read that failed gives 0.0 V and leads to no write.
#include <stdint.h>

#include "hardware/voltage/I2cOverclkIo.h"

class AttansicOverclkIo : public I2cOverclkIo {
public:
    bool Detect() override;
    double GetDefaultVcore() override;
    double GetCurrentVcore() override;
    double GetVdimm() override;
    void RaiseVcore() override;
    void RaiseVdimm() override;
    void RestoreVcore() override;
    void RestoreVdimm() override;
    void SetVcore(double volts) override;
    void SetVdimm(double volts) override;

protected:
    // Chooses the host for slave 0x9C by SMBusHostKind.
    AttansicOverclkIo(const char* name, bool athlonPlatform);

    // The model's DIMM field in a value of register 6, and the value with the field replaced.
    virtual uint32_t DimmField(uint32_t value) const = 0;
    virtual uint32_t WithDimmField(uint32_t value, uint32_t field) const = 0;

private:
    bool ReadRegister(int32_t reg, uint32_t& value);  // inside a hold
    bool AthlonPlatform;
};
