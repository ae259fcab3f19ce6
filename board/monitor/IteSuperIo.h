#pragma once
// The ITE Super I/O chips (IT8712F, IT8705F, IT8722F): the configuration ports and the
// environment controller's hardware monitor.
//
// Configuration, ports 0x2E (index) and 0x2F (data). The chip waits for its key: the bytes 0x87,
// 0x01, 0x55, 0x55 written to 0x2E one after the other (any other byte starts the wait anew; a
// 0x87 counts as the first of a new try). Until then it does not answer on either port (reads
// 0xFF) and ignores the data port. In configuration mode:
//   0x02  configuration control: writing bit 1 returns to waiting for the key (reads 0)
//   0x07  logical device number (holds what was written)
//   0x20  chip id, first byte 0x87; 0x21 second byte (the model's); 0x22 version (read-only)
//   every other register reads 0 and ignores writes
//
// Environment controller, address port 0x295 (bits 6:0 the register; bit 7, busy, reads 0) and
// data port 0x296, always answering:
//   0x00        configuration; writing bit 6 converts the battery once (the bit reads 0)
//   0x0B        fan divisors: bits 2:0 fan 1, bits 5:3 fan 2 (2^code); bit 6 fan 3 (/2 or /8)
//   0x0D..0x0F  fan 1..3 counts (read-only)
//   0x20..0x27  converter counts: VCoreA, VCoreB, +3.3 V, +5 V, +12 V, -12 V, -5 V, +5 V
//               standby (read-only)
//   0x28        the battery as last converted (power-on, or bit 6 of 0x00) (read-only)
//   0x29..0x2B  temperatures 1..3, whole degrees (read-only)
//   0x58        vendor id 0x90 (read-only)
//   every other register holds what was written; power-on 0
//
// Rails reach their pins through the datasheet's application circuit; the negative rails are
// lifted towards the chip's 4.096 V reference.
#include <stdint.h>
#include "board/monitor/HwMonitorChip.h"

namespace board {

class IteSuperIo : public HwMonitorChip {
public:
    static constexpr uint16_t kConfigIndexPort = 0x2E;
    static constexpr uint16_t kConfigDataPort = 0x2F;
    static constexpr uint16_t kAddressPort = 0x295;
    static constexpr uint16_t kDataPort = 0x296;
    static constexpr uint8_t kChipIdHigh = 0x87;

    uint8_t ReadPort(uint16_t port) override;
    void WritePort(uint16_t port, uint8_t value) override;
    void PowerOn() override;
    bool Map(Machine& machine) override;
    void Show(Text& out) const override;

    bool Configuring() const { return keySeen_ == kKeyLength; }
    // What a read of the environment register answers, without touching the chip.
    uint8_t Peek(uint8_t reg) const;

protected:
    IteSuperIo(const char* model, uint8_t chipIdLow, const MonitorInputs& inputs);

private:
    static constexpr uint8_t kKeyLength = 4;
    static constexpr uint8_t kRegisters = 0x80;

    void SeeKeyByte(uint8_t value);
    uint8_t ReadConfig() const;
    void WriteConfig(uint8_t value);
    void WriteEnvironment(uint8_t reg, uint8_t value);
    uint8_t FanCountOf(unsigned fan) const;

    uint8_t chipIdLow_;
    uint8_t keySeen_;  // kKeyLength: in configuration mode
    uint8_t configIndex_;
    uint8_t logicalDevice_;
    uint8_t address_;
    uint8_t registers_[kRegisters];
    uint8_t battery_;  // the last conversion of the battery
};

}  // namespace board
