#pragma once
// What every clock generator at SMBus 0xD2 shows the rest of the board: its model, the outputs
// its PLL makes, its register file and its watchdog. The processor runs on CpuKHz(); the machine
// ticks the watchdog (Part::Tick) on every driver request.
//
// When a watchdog runs out the chip pulls the board's reset line (WatchdogReset in
// ClockChips.h): the machine resets, every chip (this one included) returns to its power-on
// state, and the count of such resets, which survives the reboot, goes up by one.
#include <stdint.h>
#include "board/Device.h"

namespace board {

class ClockChip : public SmbusSlave {
public:
    virtual const char* Model() const = 0;

    // The outputs as the PLL makes them, in kHz.
    virtual uint32_t CpuKHz() const = 0;
    virtual uint32_t AgpKHz() const = 0;
    virtual uint32_t PciKHz() const = 0;
    // The frequency the straps select, in kHz.
    virtual uint32_t StrapKHz() const = 0;
    virtual uint32_t Strap() const = 0;

    virtual uint8_t Register(uint8_t index) const = 0;
    virtual bool WatchdogArmed() const = 0;
    virtual uint32_t WatchdogLeftMs() const = 0;
};

}  // namespace board
