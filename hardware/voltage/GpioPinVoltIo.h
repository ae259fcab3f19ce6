#pragma once
// What the six south bridges' GPIO voltage controllers share: the settings of the board's
// section, the step lists, the steps chosen for a voltage, the raise bands and the reading of the
// core voltage through the hardware monitor. Each leaf describes its bridge as one row of data
// (GpioLeaf): where it sits and keeps its GPIO base, which bytes hold the pins and what a step
// read and a step write do to them, and where it departs from the others.
//
// The base is read again before every step read and write. A base of 0 (an unprogrammed bridge,
// or a PCI read that failed) means no block: nothing touches a port, a step reads as 0, and a
// write does nothing, since port 0 upwards are the legacy devices.
#include <stdint.h>

#include "hardware/voltage/GpioVoltIo.h"

// One byte of a voltage's pins. Read: the step bits it gives are ((v >> Shift) AND Mask) << Place.
// Written with step s: (v AND Keep[s]) OR Set[s]; the other bits stay as read.
struct StepByte {
    uint8_t Shift, Mask, Place;
    uint8_t Keep[4];
    uint8_t Set[4];
};

struct GpioLeaf {
    const char* Name;
    const char* Description;
    uint8_t Device, Function;  // the bridge on bus 0, with its identity
    uint16_t VendorId, DeviceId;
    uint8_t BaseDevice, BaseFunction, BaseRegister;  // the configuration word with the GPIO base
    int32_t VcoreRegister, VcoreRegister2, VdimmRegister, VdimmLowRegister, VdimmHighRegister,
        VcoreOutRegister, VdimmOutRegister;
    StepByte Vcore[2];            // at VcoreRegister, VcoreRegister2
    StepByte Vdimm[2];            // at VdimmRegister (or VdimmLowRegister), VdimmHighRegister
    uint8_t WrittenVcoreStep[4];  // the core step written for the step SetVcore chose
    bool AddsDefaultDrop;         // 0.05 V added to the measured nominal voltage
    uint32_t SettleMs;            // before each reading of the present core voltage
    double FirstBandFloor;        // the lowest default that the first raise band takes
    double FirstBandTarget;
    double RaisedVdimm;
};

class GpioPinVoltIo : public GpioVoltIo {
public:
    void SetVcore(double volts) override;
    void SetVdimm(double volts) override;
    bool Detect() override;
    double GetDefaultVcore() override;
    double GetCurrentVcore() override;
    double GetVdimm() override;
    void RaiseVcore() override;
    void RaiseVdimm() override;
    void RestoreVcore() override;
    void RestoreVdimm() override;

    // Fill the step list; false when it does not describe the four steps, which leaves that
    // voltage's control off.
    bool ReadVcoreList();
    bool ReadVdimmList();
    int GetVcoreStep();
    int GetVdimmStep();
    void SetVcoreStep(int step);
    void SetVdimmStep(int step);

    double VcoreSteps[4] = {};  // percent over DefaultVcore that core steps 0 to 3 give
    double VdimmSteps[4] = {};  // volts that DIMM steps 0 to 3 give

    // A list of the settings file: decimal numbers separated by commas, in the C form whatever
    // the user's locale; empty pieces are skipped, a piece without a leading number is 0, entries
    // the list does not give are 0, and pieces after the fourth are ignored. Answers how many of
    // the four entries the list gave as numbers.
    static int ParseStepList(const AnsiString& text, double (&entries)[4]);

protected:
    explicit GpioPinVoltIo(const GpioLeaf& leaf);

private:
    // The bytes of one voltage's pins: read offset, write offset and rule, up to two of them.
    struct PinByte {
        int32_t Read, Write;
        const StepByte* Rule;
    };
    struct Pins {
        PinByte Bytes[2];
    };
    Pins VcorePins() const;
    Pins VdimmPins() const;
    uint32_t GpioBase();
    int ReadStep(const Pins& pins);
    void WriteStep(const Pins& pins, int step);
    double RaiseTarget(double d) const;
    bool ReadMonitor(double& volts);

    const GpioLeaf& Leaf;
};
