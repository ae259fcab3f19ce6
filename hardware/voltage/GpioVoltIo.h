#pragma once
// Core and DIMM voltage raised through general-purpose pins of the south bridge, on boards
// without a jumper-free controller: two pins per voltage, read and written together as a step
// from 0 to 3, given a meaning by the board's section of the settings file (a rise in percent of
// the nominal core voltage per core step, a DIMM voltage per DIMM step). The present core voltage
// is the hardware monitor's reading. One leaf class per south bridge.
// Board model: board::SouthBridgeGpio (board/voltage).
#include <stdint.h>

#include "classlib/AnsiString.h"
#include "hardware/access/IOInterface.h"

class GpioVoltIo : public IOInterface {
public:
    virtual ~GpioVoltIo() {}
    GpioVoltIo(const GpioVoltIo&) = delete;
    GpioVoltIo& operator=(const GpioVoltIo&) = delete;

    virtual void SetVcore(double volts) = 0;  // the step whose rise the target reaches
    virtual void SetVdimm(double volts) = 0;  // the step whose voltage the target is
    // The leaf's south bridge is present; with core control on, the nominal core voltage is then
    // measured.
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

    // A register member that a leaf does not use.
    static constexpr int32_t Unset = -1;

    // Offsets from the GPIO I/O base of the bytes that hold the pins.
    int32_t VcoreRegister = Unset;
    int32_t VcoreRegister2 = Unset;  // a second byte with a core pin
    int32_t VdimmRegister = Unset;
    int32_t VdimmLowRegister = Unset;  // the DIMM step's low and high bit in two bytes
    int32_t VdimmHighRegister = Unset;
    int32_t VcoreOutRegister = Unset;  // where a step read at the register above is written
    int32_t VdimmOutRegister = Unset;
    double DefaultVcore = 0;  // volts, the nominal core voltage; set by Detect
    bool VcoreEnabled = false;
    bool VdimmEnabled = false;

protected:
    GpioVoltIo() {}

    // Empty until the leaf's constructor sets them.
    AnsiString Name;
    AnsiString Description;
};
