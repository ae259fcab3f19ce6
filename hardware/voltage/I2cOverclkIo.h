#pragma once
// The jumper-free voltage controller on the SMBus (slave 0x9C): core voltage from a 5-bit VID
// code, DIMM voltage from a 2-bit field. One leaf class per chip model; the manager reads, raises
// and restores both voltages through this interface.
#include <stdint.h>

#include "classlib/AnsiString.h"

class I2CIo;

// The core voltage of each VID code and the DIMM voltage of each DIMM field, in volts. Each entry
// is the double nearest its decimal value: SetVcore and SetVdimm look values up by equality, and
// the raise targets must be entries.
extern const double OverclkVidTable[32];
extern const double OverclkDimmTable[4];

class I2cOverclkIo {
public:
    // A controller without an SMBus host of its own.
    I2cOverclkIo();
    // Deletes the host. The owner deletes a leaf through this base.
    virtual ~I2cOverclkIo();
    I2cOverclkIo(const I2cOverclkIo&) = delete;
    I2cOverclkIo& operator=(const I2cOverclkIo&) = delete;

    // The chip answers and suits the platform; on true DefaultVcore holds the default voltage.
    virtual bool Detect() = 0;
    virtual double GetDefaultVcore() = 0;  // volts
    virtual double GetCurrentVcore() = 0;
    virtual double GetVdimm() = 0;
    virtual void RaiseVcore() = 0;
    virtual void RaiseVdimm() = 0;
    virtual void RestoreVcore() = 0;
    virtual void RestoreVdimm() = 0;
    virtual void SetVcore(double volts) = 0;  // an entry of the VID table, else nothing happens
    virtual void SetVdimm(double volts) = 0;  // an entry of the DIMM table, else nothing happens

    AnsiString GetName() const { return Name; }
    AnsiString GetDescription() const { return Description; }

    int32_t DefaultVidRegister = 1;
    int32_t VidRegister = 0;
    int32_t DimmRegister = 6;
    double DefaultVcore = 0.0;  // set by a successful Detect

protected:
    // Takes the host, which may be null (no host that this family supports).
    explicit I2cOverclkIo(I2CIo* host);

    AnsiString Name;
    AnsiString Description;
    I2CIo* Host;
};
