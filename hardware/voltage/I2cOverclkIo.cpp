/*
 * Defines the VID and DIMM voltage tables and the base constructors, which keep the SMBus host
 * that the destructor deletes.
 */
#include "hardware/voltage/I2cOverclkIo.h"

#include "hardware/smbus/I2CIo.h"

// Written as decimals, not computed as 1.85 - 0.025 * i, which misses 1.65 and 1.7.
const double OverclkVidTable[32] = {
    1.85, 1.825, 1.8, 1.775, 1.75, 1.725, 1.7, 1.675,  // codes 0-7
    1.65, 1.625, 1.6, 1.575, 1.55, 1.525, 1.5, 1.475,  // 8-15
    1.45, 1.425, 1.4, 1.375, 1.35, 1.325, 1.3, 1.275,  // 16-23
    1.25, 1.225, 1.2, 1.175, 1.15, 1.125, 1.1, 1.075,  // 24-31
};
// Indexed by the 2-bit DIMM field: field 0 gives 2.8 V, field 3 gives 2.5 V.
const double OverclkDimmTable[4] = {2.8, 2.7, 2.6, 2.5};

I2cOverclkIo::I2cOverclkIo() : Host(nullptr) {}

I2cOverclkIo::I2cOverclkIo(I2CIo* host) : Host(host) {}

I2cOverclkIo::~I2cOverclkIo() { delete Host; }
