#pragma once
// The Cypress timing hubs (W312, CY28323, CY28325, CY28349, CY28405, CY28341): SMBus slaves at
// 0xD2 with a byte-wide register file of 32 bytes.
//
//   byte-data   the command carries the register in bits 6:0 and the byte mode in bit 7; a
//               command with bit 7 clear is not acknowledged
//   block read  at command k: the chip's byte count, then registers k, k + 1, ...
//   block write at command k: registers k, k + 1, ... in order
//
// The identity byte and the frequency-select latch are read-only. At power-on the straps pick a
// frequency from the model's table; the PLL bytes then hold the pair the chip's ROM takes for it
// (the nearest the PLL can make), and the outputs run at the table frequency until software
// hands the PLL to its bytes (the model's program-enable bit).
//
// The watchdog counts while the model's enable bits are all set. Their becoming set loads the
// time-out and starts the count; a write that leaves them set (a block write-back of a clock
// change) changes nothing. When it runs out the chip resets the board (ClockChip.h).
#include <stdint.h>
#include "board/clockgen/ClockChip.h"

namespace board {

class Machine;
class Text;

namespace Cypress {
const uint8_t kRegisterCount = 32;
const uint8_t kByteMode = 0x80;  // command bit 7
const uint8_t kRegisterMask = 0x7F;
}  // namespace Cypress

class CypressClockChip : public ClockChip {
public:
    CypressClockChip(Machine& machine, uint8_t strap);

    bool WriteByteData(uint8_t command, uint8_t value) override;
    bool ReadByteData(uint8_t command, uint8_t& value) override;
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override;
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override;
    void PowerOn() override;
    void Show(Text& out) const override;

    uint32_t CpuKHz() const override { return ProgramEnabled() ? PllKHz() : StrapKHz(); }
    uint32_t StrapKHz() const override { return StrapTableKHz(strap_); }
    uint32_t Strap() const override { return strap_; }
    uint8_t Register(uint8_t index) const override {
        return index < Cypress::kRegisterCount ? regs_[index] : 0;
    }
    bool WatchdogArmed() const override { return armed_; }
    uint32_t WatchdogLeftMs() const override;
    void Tick(uint32_t now) override;

    // The AGP and PCI dividers that go with a band of CPU clocks, in the chip's select table.
    struct Band {
        uint16_t below100KHz;  // the band ends below this CPU clock, in units of 100 kHz
        uint8_t agp, pci;
    };
    static const uint16_t kLastBand = 0xFFFF;

    // The PLL fields as the chip reads them.
    virtual uint32_t PllM() const = 0;
    virtual uint32_t PllN() const = 0;

protected:
    // What the models differ in.
    virtual uint8_t ByteCount() const = 0;  // what a block read reports
    virtual uint8_t IdentityRegister() const = 0;
    virtual uint8_t IdentityValue() const = 0;
    virtual uint32_t StrapTableKHz(uint32_t fs) const = 0;
    virtual void LatchStrap(uint8_t fs) = 0;  // FS into the model's latch
    virtual uint8_t ReadOnlyBits(uint8_t reg) const;
    virtual bool ProgramEnabled() const = 0;
    virtual uint32_t PllKHz() const = 0;  // the CPU output the PLL bytes make
    // The ROM's PLL pair for a frequency, into the PLL bytes (program enable left clear).
    virtual void LoadRomPll(uint32_t khz) = 0;
    virtual bool WatchdogEnabled() const = 0;
    virtual uint32_t WatchdogTimeoutMs() const = 0;  // taken at the arm

    // AGP or PCI from the CPU output through the select table: CPU x cpu divider / divider.
    uint32_t BandKHz(const Band* bands, uint32_t cpuDivider, bool pci) const;

    uint8_t regs_[Cypress::kRegisterCount];

private:
    void WriteRegister(uint8_t reg, uint8_t value);
    void FollowWatchdog();

    Machine& machine_;
    uint8_t strap_;
    bool armed_;
    uint32_t armedAt_;
    uint32_t timeoutMs_;
};

// a / b rounded to the nearest.
inline uint32_t DivideNearest(uint32_t a, uint32_t b) { return b ? (a + b / 2) / b : 0; }

}  // namespace board
