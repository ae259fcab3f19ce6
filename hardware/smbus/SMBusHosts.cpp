/*
 * Maps each SMBus host kind to a constructor for its host class, and records whether each owner
 * has a host on that kind. Both NewSMBusHost overloads look the kind up in one table and build a
 * new object, or answer nullptr for an unlisted kind. The owner overload first runs the host
 * search, then reads SMBusHostKind and supplies the owner's fixed slave address.
 */
#include "hardware/smbus/SMBusHosts.h"

#include "hardware/smbus/IntelICH2Io.h"
#include "hardware/smbus/IntelICH4Io.h"
#include "hardware/smbus/IntelICH5Io.h"
#include "hardware/smbus/Sis962Io.h"
#include "hardware/smbus/VIA8233AI2CIo.h"
#include "hardware/smbus/VIA8235I2CIo.h"
#include "hardware/smbus/VIA8237I2CIo.h"
#include "hardware/smbus/nVidiaMCPIo.h"

namespace {

// One instantiation per host class gives the table a plain function pointer that builds that
// class.
template <class Host>
I2CIo* Make(uint8_t slaveAddress) {
    return new Host(slaveAddress);
}

struct HostChoice {
    int16_t kind;
    I2CIo* (*make)(uint8_t slaveAddress);
    bool clockGen;
    bool voltageControl;
};

const HostChoice kHosts[] = {
    {SMBusIntelICH2, Make<IntelICH2Io>, true, true},
    {SMBusIntelICH4, Make<IntelICH4Io>, true, true},
    {SMBusIntelICH5, Make<IntelICH5Io>, true, true},
    {SMBusVIA8233A, Make<VIA8233AI2CIo>, true, false},
    {SMBusVIA8235, Make<VIA8235I2CIo>, true, true},
    {SMBusVIA8237, Make<VIA8237I2CIo>, true, true},
    {SMBusSiS962, Make<Sis962Io>, true, false},
    {SMBusNForce2, Make<nVidiaMCPIo>, false, true},
};

const HostChoice* Find(int16_t kind) {
    for (const HostChoice& choice : kHosts)
        if (choice.kind == kind) return &choice;
    return nullptr;
}

}  // namespace

I2CIo* NewSMBusHost(int16_t kind, uint8_t slaveAddress) {
    const HostChoice* choice = Find(kind);
    return choice ? choice->make(slaveAddress) : nullptr;
}

I2CIo* NewSMBusHost(SMBusOwner owner) {
    IOInterface search;
    if (!search.DetectSMBusHost()) return nullptr;
    const HostChoice* choice = Find(SMBusHostKind);
    if (!choice) return nullptr;
    // Example: on SMBusNForce2 a ClockGen owner gets nullptr, and a VoltageControl owner gets an
    // nVidiaMCPIo for 0x9C.
    if (owner == SMBusOwner::ClockGen)
        return choice->clockGen ? choice->make(kClockGenSlaveAddress) : nullptr;
    return choice->voltageControl ? choice->make(kVoltageControlSlaveAddress) : nullptr;
}
