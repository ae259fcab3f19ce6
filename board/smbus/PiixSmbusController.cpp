/*
 * Keeps the PIIX4-style register file, runs byte-data transactions itself and hands blocks to the
 * family's hooks. Writing kStart to the control register starts a transaction, and its end is
 * found only by status reads: a byte-data step ends in Complete, while a block step goes to
 * EndBlockStep. Status writes clear bits and then call StatusWritten, which a family may use to
 * continue a block.
 */
#include "board/smbus/PiixSmbusController.h"

namespace board {

void PiixSmbusController::PiixPowerOn() {
    status_ = 0;
    control_ = 0;
    command_ = 0;
    address_ = 0;
    data0_ = 0;
    data1_ = 0;
    phase_ = Idle;
    acknowledged_ = false;
    StopSteps();
}

void PiixSmbusController::PowerOn() { PiixPowerOn(); }

uint8_t PiixSmbusController::ReadStatus() {
    if (Bus().StuckBusy()) return status_ | kHostBusy;
    if (Running() && StepEndsNow()) {
        if (phase_ == ByteDataPhase) Complete(acknowledged_);
        else EndBlockStep();
    }
    return status_;
}

uint8_t PiixSmbusController::ReadRegister(uint8_t offset) {
    switch (offset) {
    case kStatus: return ReadStatus();
    case kControl: ControlRead(); return control_;
    case kCommand: return command_;
    case kAddress: return address_;
    case kData0: return data0_;
    case kData1: return data1_;
    case kBlockData: return ReadBlockData();
    default: return 0;
    }
}

void PiixSmbusController::WriteRegister(uint8_t offset, uint8_t value) {
    switch (offset) {
    case kStatus:
        // Bits are cleared by writing 1, but kHostBusy is always kept: writing 0xFF clears every
        // other bit and leaves a running transaction busy.
        status_ &= uint8_t(~value | kHostBusy);
        StatusWritten();
        break;
    case kControl:
        control_ = value & uint8_t(~kStart);
        // kKill wins over kStart in the same write. A start is ignored while a transaction is
        // running or while the bus is stuck busy.
        if (value & kKill) KillTransaction();
        else if ((value & kStart) && !Running() && !Bus().StuckBusy())
            StartTransaction(value & kProtocolMask);
        break;
    case kCommand: command_ = value; break;
    case kAddress: address_ = value; break;
    case kData0: data0_ = value; break;
    case kData1: data1_ = value; break;
    case kBlockData: WriteBlockData(value); break;
    default: break;
    }
}

void PiixSmbusController::StartTransaction(uint8_t protocol) {
    bool read = address_ & 1;
    status_ |= kHostBusy;
    // The protocol is the control value masked by 0x1C: control 0x48 gives 0x08, byte data, and
    // 0x54 gives 0x14, a block.
    if (protocol == kByteDataProtocol) {
        phase_ = ByteDataPhase;
        acknowledged_ = read ? Bus().ReadByteData(SlaveAddress(), command_, data0_)
                             : Bus().WriteByteData(SlaveAddress(), command_, data0_);
        BeginStep();
    } else if (protocol == kBlockProtocol) {
        phase_ = BlockPhase;
        StartBlock(read);
    } else {
        Complete(false);  // quick, byte, word and process calls are not wired on this board
    }
}

void PiixSmbusController::KillTransaction() {
    if (!Running()) return;
    StopSteps();
    phase_ = Idle;
    status_ = uint8_t((status_ & ~kHostBusy) | kFailed);
}

void PiixSmbusController::Complete(bool acknowledged) {
    StopSteps();
    phase_ = Idle;
    status_ = uint8_t((status_ & ~kHostBusy) | (acknowledged ? kInterrupt : kDeviceError));
}

}  // namespace board
