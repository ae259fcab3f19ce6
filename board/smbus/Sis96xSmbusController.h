#pragma once
// The SMBus host controller of SiS's 962 and 963 south bridges (PCI function 0:2.0; its I/O base
// is 0x10C0). A transaction is started by the host control register; a block moves through the
// count register and one data register per byte, 32 of them from offset 8 on. A block read leaves
// the slave's byte count in the count register.
#include "board/smbus/SmbusHostController.h"
#include "board/smbus/SmbusBus.h"

namespace board {

class Sis96xSmbusController : public SmbusHostController {
public:
    static const uint16_t kFixedBase = 0x10C0;
    // Register offsets.
    static const uint8_t kStatus = 0x00;
    static const uint8_t kHostControl = 0x03;
    static const uint8_t kAddress = 0x04;  // 8-bit slave address, bit 0 set: read
    static const uint8_t kCommand = 0x05;
    static const uint8_t kCount = 0x07;
    static const uint8_t kFirstData = 0x08;
    static const uint32_t kDataRegisters = 32;
    // kStatus bits, cleared by writing 1.
    static const uint8_t kHostBusy = 0x01;
    static const uint8_t kDeviceError = 0x02;
    static const uint8_t kDone = 0x08;
    // Host control: start and protocol.
    static const uint8_t kStart = 0x10;
    static const uint8_t kProtocolMask = 0x07;
    static const uint8_t kByteDataProtocol = 0x02;
    static const uint8_t kBlockProtocol = 0x05;

    explicit Sis96xSmbusController(SmbusBus& bus) : SmbusHostController(bus) { SisPowerOn(); }
    const char* Family() const override { return "SiS96x"; }
    uint16_t PortCount() const override { return kFirstData + kDataRegisters; }
    void PowerOn() override { SisPowerOn(); }

protected:
    uint8_t ReadRegister(uint8_t offset) override;
    void WriteRegister(uint8_t offset, uint8_t value) override;

private:
    void SisPowerOn();
    void StartTransaction(uint8_t protocol);
    bool Transfer(uint8_t protocol, bool read);
    uint8_t ReadStatus();

    uint8_t registers_[kFirstData + kDataRegisters];
    bool acknowledged_;
    uint8_t received_[SmbusBus::kMaxBlock];
};

}  // namespace board
