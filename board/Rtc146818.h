#pragma once
// The real-time clock's battery-backed CMOS RAM (MC146818 register set, in every south bridge):
// 128 bytes behind the index port 0x70 (bits 6:0 select a byte, bit 7 masks NMI; write-only)
// and the data port 0x71. The RAM keeps its contents across a reset (the battery). The
// clock itself does not run here: its registers hold what was written.
#include <stdint.h>
#include "board/Device.h"

namespace board {

class Machine;
struct Preset;

class Rtc146818 : public PortDevice {
public:
    static constexpr uint16_t kIndexPort = 0x70;
    static constexpr uint16_t kDataPort = 0x71;

    Rtc146818();
    uint8_t ReadPort(uint16_t port) override;
    void WritePort(uint16_t port, uint8_t value) override;
    void PowerOn() override;

    uint8_t Ram(uint8_t index) const { return ram_[index & kIndexMask]; }

private:
    static constexpr uint8_t kIndexMask = 0x7F;
    static constexpr uint8_t kStatusC = 0x0C;  // interrupt flags: none ever raised
    static constexpr uint8_t kStatusD = 0x0D;  // bit 7: RAM and time valid
    static constexpr uint8_t kValidRam = 0x80;

    uint8_t index_;
    uint8_t ram_[128];
};

void BuildRtc(Machine& machine, const Preset& preset);

}  // namespace board
