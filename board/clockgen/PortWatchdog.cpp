/*
 * Holds a time-out byte and a control byte behind two ports. A control write that sets bit 7 from
 * clear arms a count of the time-out in seconds, and clearing bit 7 disarms it. Tick pulls the
 * board reset when an armed count expires.
 */
#include "board/clockgen/PortWatchdog.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/clockgen/ClockChips.h"

namespace board {

using namespace WatchdogPorts;

PortWatchdog::PortWatchdog(Machine& machine) : machine_(machine) { PowerOn(); }

void PortWatchdog::PowerOn() {
    timeout_ = 0;
    control_ = kPowerOnControl;
    armed_ = false;
    armedAt_ = 0;
    timeoutMs_ = 0;
}

uint8_t PortWatchdog::ReadPort(uint16_t port) { return port == kTimeout ? timeout_ : control_; }

void PortWatchdog::WritePort(uint16_t port, uint8_t value) {
    if (port == kTimeout) {
        timeout_ = value;
        return;
    }
    // Any port other than the time-out is taken as control. A new time-out leaves a running count
    // alone and applies only at the next arming: with time-out 5, writing 0x1F and then 0x9F gives
    // 5000 ms.
    bool wasCounting = (control_ & kCounting) != 0;
    control_ = value;
    if (!(control_ & kCounting)) {
        armed_ = false;
    } else if (!wasCounting) {
        armed_ = true;
        armedAt_ = machine_.Millis();
        timeoutMs_ = timeout_ * 1000u;
    }
}

void PortWatchdog::Tick(uint32_t now) {
    if (!armed_ || now - armedAt_ < timeoutMs_) return;
    armed_ = false;
    WatchdogReset(machine_);
}

uint32_t PortWatchdog::LeftMs() const {
    if (!armed_) return 0;
    uint32_t gone = machine_.Millis() - armedAt_;
    return gone < timeoutMs_ ? timeoutMs_ - gone : 0;
}

void PortWatchdog::Show(Text& out) const {
    out.Line("portwatchdog", armed_ ? "armed" : "off");
    out.LineDecimal("portwatchdog.timeout_s", timeout_);
    out.LineDecimal("portwatchdog.left_ms", LeftMs());
}

void BuildPortWatchdog(Machine& machine, const Preset& preset) {
    if (!preset.watchdogPorts) return;
    PortWatchdog* watchdog = machine.Adopt(new PortWatchdog(machine));
    if (watchdog) machine.MapPorts(kTimeout, kCount, watchdog);
}

PortWatchdog* PortWatchdogOf(Machine& machine) {
    // Only this builder maps the watchdog's ports.
    return static_cast<PortWatchdog*>(machine.DeviceAt(kTimeout));
}

}  // namespace board
