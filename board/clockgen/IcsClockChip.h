#pragma once
// The ICS clock chips: SMBus slaves at 0xD2 with a byte-wide register file, reached by block
// transfers (and byte-data ones). This base is the register file, the PLL and the watchdog's
// count; most models (ICS950218, ICS950905, ICS950910, ICS9428) keep the layout below, the others
// (ICS94228, ICS952005, ICS952001) move the PLL bytes or the watchdog and say so.
//
//   byte 6, 7   identity (read-only)
//   byte 8      block-read byte count: how many registers a block read sends
//   byte 9      watchdog time-out, in steps of 290 ms
//   byte 10     watchdog enable bits (the model's mask); the count starts when they become set
//   byte 11     bit 7: N bit 8; bits 6:0: M (reference divider, divides by M + 2)
//   byte 12     N bits 7:0 (feedback divider, multiplies by N + 8)
//   byte 15     bits 3:0: CPU divider index
//   byte 16     AGP divider index (the model says which nibble)
//   byte 17     bits 3:0: PCI divider index
//
// The PLL: VCO = 14.31818 MHz x (N + 8) / (M + 2); each output is the VCO over its divider.
// The frequency-select straps (FS4:0) are latched at power-on into the model's FS bytes and pick
// the power-on PLL values from the model's frequency table.
//
// The watchdog counts while it is armed. Arming it (from any other state) loads the time-out and
// starts the count anew; arming it again while armed changes nothing. When the count runs out the
// chip pulls the board's reset line (ClockChip.h).
#include <stdint.h>
#include "board/clockgen/ClockChip.h"

namespace board {

class Machine;
class Text;

namespace Ics {
const uint8_t kRegisterCount = 32;
const uint8_t kRegIdentityLow = 6;
const uint8_t kRegIdentityHigh = 7;
const uint8_t kRegByteCount = 8;
const uint8_t kRegWatchdogTime = 9;
const uint8_t kRegWatchdogControl = 10;
const uint8_t kRegPllM = 11;
const uint8_t kRegPllN = 12;
const uint8_t kRegCpuDivider = 15;
const uint8_t kRegAgpDivider = 16;
const uint8_t kRegPciDivider = 17;

const uint8_t kN8Bit = 0x80;  // byte 11
const uint8_t kMMask = 0x7F;  // byte 11
const uint8_t kDividerMask = 0x0F;
const uint32_t kWatchdogStepMs = 290;
const uint8_t kPowerOnByteCount = 0x12;  // bytes 0..17: every register with a meaning

// 14.31818 MHz in units of 10 Hz, the unit of every clock this family computes.
const uint32_t kReference10Hz = 1431818;
}  // namespace Ics

// A band of the CPU clock and the dividers of the outputs locked to it (the chips whose AGP and
// PCI follow the CPU clock's band); a table ends with the band that has no upper edge.
struct IcsOutputBand {
    uint32_t belowKHz;
    uint8_t agp, pci;
};

class IcsClockChip : public ClockChip {
public:
    IcsClockChip(Machine& machine, uint8_t strap);

    bool WriteByteData(uint8_t command, uint8_t value) override;
    bool ReadByteData(uint8_t command, uint8_t& value) override;
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override;
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override;
    void PowerOn() override;
    void Tick(uint32_t now) override;
    void Show(Text& out) const override;

    uint32_t CpuKHz() const override { return OutputKHz(CpuDivider()); }
    uint32_t AgpKHz() const override;
    uint32_t PciKHz() const override;
    uint32_t StrapKHz() const override { return StrapTableKHz(strap_); }

    uint8_t Register(uint8_t index) const override {
        return index < Ics::kRegisterCount ? regs_[index] : 0;
    }
    bool WatchdogArmed() const override { return armed_; }
    uint32_t WatchdogLeftMs() const override;
    uint32_t Strap() const override { return strap_; }

protected:
    // What the models differ in.
    virtual uint8_t IdentityLow() const = 0;
    virtual uint8_t IdentityHigh() const = 0;
    virtual uint32_t StrapTableKHz(uint32_t fs) const = 0;
    virtual void LatchStrap(uint8_t fs) = 0;  // FS into the model's bytes
    // The byte-10 enable bits of the watchdog (0: the model has none there).
    virtual uint8_t WatchdogMask() const { return 0; }
    virtual uint8_t AgpDividerIndex() const { return regs_[Ics::kRegAgpDivider] & 0x0F; }
    virtual void SetAgpDividerIndex(uint8_t index);
    // Bits of a register that software cannot change (identity bytes, FS latches).
    virtual uint8_t ReadOnlyBits(uint8_t reg) const;
    // Whether the PLL runs on its M and N bytes (else on the values latched at power-on).
    virtual bool PllFromRegisters() const { return true; }
    virtual uint8_t PowerOnByteCount() const { return Ics::kPowerOnByteCount; }
    // Where the model keeps M and N.
    virtual uint32_t RegisterM() const;
    virtual uint32_t RegisterN() const;
    virtual void StorePll(uint32_t m, uint32_t n);
    virtual uint32_t CpuDivider() const;
    // The divider fields as the straps' frequency sets them at power-on.
    virtual void LoadStrapDividers();
    // After software wrote a register; `before` is what it held.
    virtual void Written(uint8_t reg, uint8_t before);

    static const IcsOutputBand& BandOf(const IcsOutputBand* bands, uint32_t cpuKHz);

    // The watchdog's count: armed from now for timeoutMs, or stopped.
    void StartWatchdog(uint32_t timeoutMs);
    void StopWatchdog() { armed_ = false; }
    uint32_t Vco10Hz() const;
    uint32_t OutputKHz(uint32_t divider) const;
    // An output locked to the CPU clock: CPU x times / divider, in kHz.
    uint32_t LockedKHz(uint32_t times, uint32_t divider) const;

    uint8_t regs_[Ics::kRegisterCount];

private:
    void WriteRegister(uint8_t reg, uint8_t value);
    void WatchdogControlWritten(uint8_t before);
    void LoadStrapPll();
    uint32_t PllM() const;
    uint32_t PllN() const;

    Machine& machine_;
    uint8_t strap_;
    uint8_t strapM_;
    uint16_t strapN_;
    bool armed_;
    uint32_t armedAt_;
    uint32_t timeoutMs_;
};

// The divider tables of the ICS PLL outputs, indexed by a 4-bit field.
extern const uint8_t kIcsDividers[16];  // CPU and AGP
extern const uint8_t kIcsPciDividers[16];

}  // namespace board
