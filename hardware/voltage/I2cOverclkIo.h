#pragma once
// The jumper-free voltage controller on the SMBus (slave 0x9C): core voltage from a VID code,
// DIMM voltage from a 2-bit field. One leaf class per chip model; the manager reads, raises and
// restores both voltages through this interface.
class I2cOverclkIo {
public:
    virtual ~I2cOverclkIo() {}

    virtual bool Detect() = 0;
    virtual double GetDefaultVcore() = 0;  // volts
    virtual double GetCurrentVcore() = 0;
    virtual double GetVdimm() = 0;
    virtual void RaiseVcore() = 0;
    virtual void RaiseVdimm() = 0;
    virtual void RestoreVcore() = 0;
    virtual void RestoreVdimm() = 0;
    virtual void SetVcore(double volts) = 0;  // an entry of the chip's VID table
    virtual void SetVdimm(double volts) = 0;  // an entry of the chip's DIMM table
};
