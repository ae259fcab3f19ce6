#pragma once
// The watchdog of the SiS Pentium 4 boards, behind two I/O ports (their clock chips have none):
//   0x104A   time-out in seconds (power-on 0)
//   0x104B   control (power-on 0x1F): bit 7 set counts; 0x9F arms, 0x1F disarms
// Setting bit 7 (from clear) starts the count from the time-out; writing it set again changes
// nothing; clearing it stops the count. When the count runs out (at once for a time-out of 0) the
// board's reset line is pulled. Both ports read back what was written.
#include <stdint.h>
#include "board/Device.h"

namespace board {

class Machine;
struct Preset;

namespace WatchdogPorts {
const uint16_t kTimeout = 0x104A;
const uint16_t kControl = 0x104B;
const uint16_t kCount = 2;
const uint8_t kCounting = 0x80;  // control bit 7
const uint8_t kPowerOnControl = 0x1F;
}  // namespace WatchdogPorts

class PortWatchdog : public PortDevice {
public:
    explicit PortWatchdog(Machine& machine);

    uint8_t ReadPort(uint16_t port) override;
    void WritePort(uint16_t port, uint8_t value) override;
    void PowerOn() override;
    void Tick(uint32_t now) override;
    void Show(Text& out) const override;  // portwatchdog=armed|off, its time-out and what is left

    bool Armed() const { return armed_; }
    uint32_t LeftMs() const;

private:
    Machine& machine_;
    uint8_t timeout_;
    uint8_t control_;
    bool armed_;
    uint32_t armedAt_;
    uint32_t timeoutMs_;
};

// On the boards whose preset names it (Preset::watchdogPorts).
void BuildPortWatchdog(Machine& machine, const Preset& preset);
PortWatchdog* PortWatchdogOf(Machine& machine);  // 0 on the other boards

}  // namespace board
