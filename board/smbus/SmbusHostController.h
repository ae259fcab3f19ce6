#pragma once
// What every SMBus host controller of the south bridges shares: a register file at an I/O base
// that the south bridge's PCI configuration names, and transactions that run on the wire while
// software polls the status register.
//
// A step of a transaction (a byte-data transfer, one byte of a byte-by-byte block, a whole
// buffered block) is started by a register write and ends at a later status read: the wire is slow
// next to the processor. The bus's controller faults act here: a stuck busy line, and steps that
// end only after a number of status reads.
#include "board/Device.h"
#include "board/smbus/SmbusBus.h"
#include "board/Text.h"

namespace board {

class SmbusHostController : public PortDevice {
public:
    explicit SmbusHostController(SmbusBus& bus)
        : bus_(bus), base_(0), stepRunning_(false), readsLeft_(0) {}

    void SetBase(uint16_t base) { base_ = base; }
    uint16_t Base() const { return base_; }
    virtual uint16_t PortCount() const = 0;
    virtual const char* Family() const = 0;

    // smbus.host=<family>, smbus.base=0x<base>
    void Show(Text& out) const override {
        out.Line("smbus.host", Family());
        out.LineHex("smbus.base", base_, 4);
    }

    uint8_t ReadPort(uint16_t port) override { return ReadRegister(uint8_t(port - base_)); }
    void WritePort(uint16_t port, uint8_t value) override {
        WriteRegister(uint8_t(port - base_), value);
    }

protected:
    virtual uint8_t ReadRegister(uint8_t offset) = 0;
    virtual void WriteRegister(uint8_t offset, uint8_t value) = 0;

    SmbusBus& Bus() { return bus_; }
    void BeginStep() {
        stepRunning_ = true;
        readsLeft_ = bus_.StatusReadsBeforeDone();
    }
    void StopSteps() { stepRunning_ = false; }
    bool StepRunning() const { return stepRunning_; }
    // Called on each status read while a step runs: true when the step ends with this read.
    bool StepEndsNow() {
        if (!stepRunning_) return false;
        if (readsLeft_) {
            --readsLeft_;
            return false;
        }
        stepRunning_ = false;
        return true;
    }

private:
    SmbusBus& bus_;
    uint16_t base_;
    bool stepRunning_;
    uint32_t readsLeft_;
};

}  // namespace board
