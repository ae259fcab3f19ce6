/*
 * Runs byte-data transactions for the nForce2 host. Writing a non-zero protocol performs the
 * transfer on the bus at once and begins a step. The status register shows the result only when a
 * status read finds that step ended.
 */
#include "board/smbus/NForce2SmbusController.h"

namespace board {

void NForce2SmbusController::NForce2PowerOn() {
    protocol_ = 0;
    status_ = 0;
    address_ = 0;
    command_ = 0;
    data_ = 0;
    acknowledged_ = false;
    StopSteps();
}

uint8_t NForce2SmbusController::ReadStatus() {
    if (Bus().StuckBusy()) return kBusBusy;
    // Success stores kDone alone, so the condition code is 0; a missing acknowledge stores
    // kNoAcknowledge instead.
    if (StepEndsNow()) status_ = acknowledged_ ? kDone : kNoAcknowledge;
    return status_;
}

uint8_t NForce2SmbusController::ReadRegister(uint8_t offset) {
    switch (offset) {
    case kProtocol: return protocol_;
    case kStatus: return ReadStatus();
    case kAddress: return address_;
    case kCommand: return command_;
    case Data: return data_;
    default: return 0;
    }
}

void NForce2SmbusController::WriteRegister(uint8_t offset, uint8_t value) {
    switch (offset) {
    case kProtocol: Start(value); break;
    case kStatus: status_ &= uint8_t(~value); break;
    case kAddress: address_ = value; break;
    case kCommand: command_ = value; break;
    case Data: data_ = value; break;
    default: break;
    }
}

void NForce2SmbusController::Start(uint8_t protocol) {
    protocol_ = protocol;
    if (protocol == 0) {
        StopSteps();
        status_ = 0;
        return;
    }
    if (StepRunning() || Bus().StuckBusy()) return;
    // Only the direction bit is masked off, so 0x06 writes a byte and 0x07 reads one. Any other
    // protocol sets kUnsupported and begins no step.
    if ((protocol & ~kReadBit) != kByteDataProtocol) {
        status_ = kUnsupported;  // only byte-data transfers are wired on this board
        return;
    }
    status_ = 0;
    uint8_t slave = address_ & 0xFE;
    acknowledged_ = (protocol & kReadBit) ? Bus().ReadByteData(slave, command_, data_)
                                          : Bus().WriteByteData(slave, command_, data_);
    BeginStep();
}

}  // namespace board
