#pragma once
// Core and DIMM voltage raised through general-purpose pins of the south bridge, on boards
// without a jumper-free controller: a 2-bit step per voltage, given a meaning in volts by the
// board's section of the settings file. One leaf class per south bridge.
#include "classlib/AnsiString.h"
#include "hardware/access/IOInterface.h"

class GpioVoltIo : public IOInterface {
public:
    virtual ~GpioVoltIo() {}

    virtual void SetVcore(double volts) = 0;
    virtual void SetVdimm(double volts) = 0;
    virtual bool Detect() = 0;
    virtual double GetDefaultVcore() = 0;  // volts
    virtual double GetCurrentVcore() = 0;  // blocks for the leaf's settling wait
    virtual double GetVdimm() = 0;
    virtual void RaiseVcore() = 0;
    virtual void RaiseVdimm() = 0;
    virtual void RestoreVcore() = 0;
    virtual void RestoreVdimm() = 0;

    AnsiString GetName() const { return Name; }
    AnsiString GetDescription() const { return Description; }

protected:
    // Empty until the leaf's constructor sets them.
    AnsiString Name;
    AnsiString Description;
};
