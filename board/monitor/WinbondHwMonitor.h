#pragma once
// The hardware monitor of the Winbond Super I/O chips (W83627HF, W83697HF), reached through an
// address port at 0x295 (bits 6:0 the register; bit 7, busy, reads 0) and a data port at 0x296.
//
//   0x00..0x4F  one register file, whatever the bank
//     0x20..0x26  converter counts: VCoreA, VCoreB, +3.3 V, +5 V, +12 V, -12 V, -5 V (read-only)
//     0x27        temperature 1, whole degrees (read-only)
//     0x28..0x2A  fan 1..3 counts (read-only)
//     0x47        bits 5:4 fan 1 divisor, bits 7:6 fan 2 divisor (bits 1:0 of the code)
//     0x4B        bits 7:6 fan 3 divisor
//     0x4E        bank select: bits 2:0 the bank of 0x50..0x5F, bit 7 which byte of the vendor id
//                 0x4F shows (1 high); keeps every bit written; power-on 0x80
//     0x4F        vendor id 0x5CA3, high or low byte (read-only)
//   0x50..0x5F  one register file per bank (0..7), reached through the bank in 0x4E
//     bank 0  0x58 chip id (read-only); 0x5D bits 5, 6, 7: bit 2 of the fan 1, 2, 3 divisor code
//     bank 1  0x50 temperature 2 bits 8:1, 0x51 bit 7 its bit 0 (half degrees, read-only)
//     bank 5  0x50 +5 V standby count, 0x51 battery count (read-only)
//     every other banked register holds what was written; power-on 0xFF outside bank 0
//   0x60..0x7F  nothing: reads 0xFF
//
// Rails reach their pins through the datasheet's application circuit; the negative rails are
// lifted towards the chip's 3.6 V reference.
#include <stdint.h>
#include "board/monitor/HwMonitorChip.h"

namespace board {

class WinbondHwMonitor : public HwMonitorChip {
public:
    static constexpr uint16_t kAddressPort = 0x295;
    static constexpr uint16_t kDataPort = 0x296;
    static constexpr uint8_t kBanks = 8;

    uint8_t ReadPort(uint16_t port) override;
    void WritePort(uint16_t port, uint8_t value) override;
    void PowerOn() override;
    bool Map(Machine& machine) override;
    void Show(Text& out) const override;

    uint8_t Bank() const;
    // What a read of the register in that bank answers, without touching the chip.
    uint8_t Peek(uint8_t reg, uint8_t bank) const;

protected:
    // hasVCoreB: the chip measures a second core voltage at 0x21 (else 0x21 reads 0xFF).
    WinbondHwMonitor(const char* model, uint8_t chipId, bool hasVCoreB,
                     const MonitorInputs& inputs);

private:
    static constexpr uint8_t kUnbanked = 0x50;
    static constexpr uint8_t kBankSize = 0x10;

    void Write(uint8_t reg, uint8_t value);
    bool ReadOnly(uint8_t reg, uint8_t bank) const;
    uint8_t FanCountOf(unsigned fan) const;
    uint8_t& Banked(uint8_t reg, uint8_t bank) { return banks_[bank][reg - kUnbanked]; }
    uint8_t Banked(uint8_t reg, uint8_t bank) const { return banks_[bank][reg - kUnbanked]; }

    uint8_t chipId_;
    bool hasVCoreB_;
    uint8_t address_;
    uint8_t unbanked_[kUnbanked];
    uint8_t banks_[kBanks][kBankSize];
};

}  // namespace board
