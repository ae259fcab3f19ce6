#pragma once
// The SMBus host object an owner of a slave uses, chosen by SMBusHostKind.
#include <stdint.h>

#include "hardware/smbus/I2CIo.h"

const uint8_t kClockGenSlaveAddress = 0xD2;
const uint8_t kVoltageControlSlaveAddress = 0x9C;

// The two owners of SMBus slaves. They serve different hosts: the clock generators have none on
// the nForce2, the voltage controllers none on the VT8233A and the SiS 96x.
enum class SMBusOwner { ClockGen, VoltageControl };

// Runs the host search (IOInterface::DetectSMBusHost) and builds the host that the owner uses on
// the kind found, for the owner's slave; nullptr when no host was found or the owner has none for
// that kind. The caller owns the object.
I2CIo* NewSMBusHost(SMBusOwner owner);

// The host class of a kind, for any slave; nullptr for a kind without one.
I2CIo* NewSMBusHost(int16_t kind, uint8_t slaveAddress);
