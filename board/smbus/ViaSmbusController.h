#pragma once
// The SMBus host controller of VIA's VT8233A, VT8235 and VT8237 (PCI function 0:17.0, I/O base in
// configuration word 0xD0). Blocks go through a 32-byte buffer behind the block data port: each
// access of the port moves its pointer on, and a read of the control register sets the pointer
// back to the first byte. A block write sends the buffer's first kData0 bytes; a block read fills
// it and leaves the slave's byte count in kData0.
#include "board/smbus/PiixSmbusController.h"
#include "board/smbus/SmbusBus.h"

namespace board {

class ViaSmbusController : public PiixSmbusController {
public:
    static const uint32_t kBufferSize = 32;

    explicit ViaSmbusController(SmbusBus& bus) : PiixSmbusController(bus) { ViaPowerOn(); }
    const char* Family() const override { return "VIA"; }
    void PowerOn() override;

protected:
    void StartBlock(bool read) override;
    void EndBlockStep() override { Complete(acknowledged_); }
    uint8_t ReadBlockData() override;
    void WriteBlockData(uint8_t value) override;
    void ControlRead() override { pointer_ = 0; }

private:
    void ViaPowerOn();

    bool acknowledged_;
    uint32_t pointer_;
    uint8_t buffer_[kBufferSize];
    uint8_t received_[SmbusBus::kMaxBlock];
};

}  // namespace board
