#pragma once
// The SMBus host controller of Intel's ICH2, ICH4 and ICH5 (PCI function 0:31.3, I/O base in
// configuration word 0x20). Blocks move one byte at a time through the block data port: after each
// byte the controller sets kByteDone and holds the wire until software clears ByteDone (having
// loaded the next byte of a write, or taken the byte of a read). A read ends at the byte count the
// slave sent, or at the byte received while kLastByte is set.
#include "board/smbus/PiixSmbusController.h"
#include "board/smbus/SmbusBus.h"

namespace board {

class IchSmbusController : public PiixSmbusController {
public:
    explicit IchSmbusController(SmbusBus& bus) : PiixSmbusController(bus) { IchPowerOn(); }
    const char* Family() const override { return "ICH"; }
    void PowerOn() override;

protected:
    void StartBlock(bool read) override;
    void EndBlockStep() override;
    void StatusWritten() override;
    uint8_t ReadBlockData() override { return blockData_; }
    void WriteBlockData(uint8_t value) override { blockData_ = value; }

private:
    void IchPowerOn();
    void EndReadByte();
    void EndWriteByte();

    uint8_t blockData_;
    bool reading_;
    bool acknowledged_;
    bool waitingForSoftware_;
    uint32_t count_;
    uint32_t moved_;
    uint8_t block_[SmbusBus::kMaxBlock];
};

}  // namespace board
