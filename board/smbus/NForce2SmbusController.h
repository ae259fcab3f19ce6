#pragma once
// The SMBus host controller of nVidia's nForce2 MCP (PCI function 0:1.1, I/O base in configuration
// word 0x54), an ACPI-style host: writing the protocol register starts a transaction, and the
// status register answers kDone with a condition code of 0 when it succeeded.
//
// The slave address register sits at offset 2 and holds the 8-bit write address; the direction
// comes from bit 0 of the protocol.
#include "board/smbus/SmbusHostController.h"

namespace board {

class NForce2SmbusController : public SmbusHostController {
public:
    // Register offsets.
    static const uint8_t kProtocol = 0x00;
    static const uint8_t kStatus = 0x01;
    static const uint8_t kAddress = 0x02;
    static const uint8_t kCommand = 0x03;
    static const uint8_t Data = 0x04;
    // kProtocol values: bit 0 reads; 0 stops the controller and clears the status.
    static const uint8_t kReadBit = 0x01;
    static const uint8_t kByteDataProtocol = 0x06;
    // kStatus: kDone, and a condition code in the low five bits.
    static const uint8_t kDone = 0x80;
    static const uint8_t kCodeMask = 0x1F;
    static const uint8_t kNoAcknowledge = 0x10;
    static const uint8_t kUnsupported = 0x19;
    static const uint8_t kBusBusy = 0x1A;

    explicit NForce2SmbusController(SmbusBus& bus) : SmbusHostController(bus) { NForce2PowerOn(); }
    const char* Family() const override { return "nForce2"; }
    uint16_t PortCount() const override { return 0x40; }
    void PowerOn() override { NForce2PowerOn(); }

protected:
    uint8_t ReadRegister(uint8_t offset) override;
    void WriteRegister(uint8_t offset, uint8_t value) override;

private:
    void NForce2PowerOn();
    void Start(uint8_t protocol);
    uint8_t ReadStatus();

    uint8_t protocol_;
    uint8_t status_;
    uint8_t address_;
    uint8_t command_;
    uint8_t data_;
    bool acknowledged_;
};

}  // namespace board
