/*
 * Moves SMBus blocks for the ICH family one byte per step on top of the PIIX register file.
 * StartBlock reads the whole block from the bus, or checks a write's address, and then begins a
 * step. Each ended step reaches EndBlockStep through the base class's status read. When software
 * clears kByteDone, StatusWritten begins the next step. A write's bytes gather in block_ and go
 * out in one bus transaction.
 */
#include "board/smbus/IchSmbusController.h"

namespace board {

void IchSmbusController::IchPowerOn() {
    blockData_ = 0;
    reading_ = false;
    acknowledged_ = false;
    waitingForSoftware_ = false;
    count_ = 0;
    moved_ = 0;
}

void IchSmbusController::PowerOn() {
    PiixSmbusController::PowerOn();
    IchPowerOn();
}

void IchSmbusController::StartBlock(bool read) {
    reading_ = read;
    moved_ = 0;
    waitingForSoftware_ = false;
    if (read) {
        uint8_t count = 0;
        acknowledged_ = Bus().ReadBlock(SlaveAddress(), command_, block_, count);
        if (acknowledged_) data0_ = count;
        count_ = count;
    } else {
        acknowledged_ = Bus().Acknowledges(SlaveAddress(), false);
        count_ = data0_;
        block_[0] = blockData_;
    }
    BeginStep();
}

void IchSmbusController::EndBlockStep() {
    if (!acknowledged_) Complete(false);
    else if (reading_) EndReadByte();
    else EndWriteByte();
}

void IchSmbusController::EndReadByte() {
    // A slave count of 0 completes at once, without setting kByteDone.
    if (count_ == 0) {
        Complete(true);
        return;
    }
    blockData_ = block_[moved_++];
    status_ |= kByteDone;
    if ((control_ & kLastByte) || moved_ >= count_) Complete(true);
    else waitingForSoftware_ = true;
}

void IchSmbusController::EndWriteByte() {
    // With count 2, the first step makes moved_ 1 and waits. The byte software then loads lands in
    // block_[1], and the next step makes moved_ 2 and sends both bytes.
    if (count_ > 0) ++moved_;
    if (moved_ < count_) {
        status_ |= kByteDone;
        waitingForSoftware_ = true;
        return;
    }
    bool acknowledged = Bus().WriteBlock(SlaveAddress(), command_, block_, uint8_t(count_));
    if (acknowledged) status_ |= kByteDone;
    Complete(acknowledged);
}

void IchSmbusController::StatusWritten() {
    if (!Running() || !waitingForSoftware_ || (status_ & kByteDone)) return;
    waitingForSoftware_ = false;
    if (!reading_) block_[moved_] = blockData_;
    BeginStep();
}

}  // namespace board
