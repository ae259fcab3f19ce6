#pragma once
// The SMBus host register file that Intel's ICH and VIA's south bridges inherited from the PIIX4:
// status, control, command, slave address, two data bytes and a block data port at the I/O base.
// Byte-data transfers are the same in both; each family moves blocks its own way.
#include "board/smbus/SmbusHostController.h"

namespace board {

class PiixSmbusController : public SmbusHostController {
public:
    // Register offsets.
    static const uint8_t kStatus = 0x00;
    static const uint8_t kControl = 0x02;
    static const uint8_t kCommand = 0x03;
    static const uint8_t kAddress = 0x04;  // 8-bit slave address, bit 0 set: read
    static const uint8_t kData0 = 0x05;
    static const uint8_t kData1 = 0x06;
    static const uint8_t kBlockData = 0x07;
    // kStatus bits; all but kHostBusy are cleared by writing 1.
    static const uint8_t kHostBusy = 0x01;
    static const uint8_t kInterrupt = 0x02;    // the transaction completed
    static const uint8_t kDeviceError = 0x04;  // no acknowledge, or a command the host lacks
    static const uint8_t kBusCollision = 0x08;
    static const uint8_t kFailed = 0x10;  // killed by software
    static const uint8_t kByteDone = 0x80;
    // kControl bits.
    static const uint8_t kKill = 0x02;
    static const uint8_t kProtocolMask = 0x1C;
    static const uint8_t kByteDataProtocol = 0x08;
    static const uint8_t kBlockProtocol = 0x14;
    static const uint8_t kLastByte = 0x20;
    static const uint8_t kStart = 0x40;  // write only: reads back 0

    explicit PiixSmbusController(SmbusBus& bus) : SmbusHostController(bus) { PiixPowerOn(); }
    uint16_t PortCount() const override { return 0x10; }
    void PowerOn() override;

protected:
    uint8_t ReadRegister(uint8_t offset) override;
    void WriteRegister(uint8_t offset, uint8_t value) override;

    // The family's block transfer: started, one step ended, the status written.
    virtual void StartBlock(bool read) = 0;
    virtual void EndBlockStep() = 0;
    virtual void StatusWritten() {}
    virtual uint8_t ReadBlockData() = 0;
    virtual void WriteBlockData(uint8_t value) = 0;
    virtual void ControlRead() {}

    bool Running() const { return phase_ != Idle; }
    // Ends the running transaction with kInterrupt, or kDeviceError when acknowledged is false.
    void Complete(bool acknowledged);
    uint8_t SlaveAddress() const { return address_ & 0xFE; }

    enum Phase { Idle, ByteDataPhase, BlockPhase };
    uint8_t status_;
    uint8_t control_;
    uint8_t command_;
    uint8_t address_;
    uint8_t data0_;
    uint8_t data1_;

private:
    void PiixPowerOn();
    void StartTransaction(uint8_t protocol);
    void KillTransaction();
    uint8_t ReadStatus();
    Phase phase_;
    bool acknowledged_;
};

}  // namespace board
