/*
 * Emulates the SiS 96x host as a flat register array, and writes to it store values directly. A
 * start in the host control register runs the whole transfer on the bus and begins a step. A
 * status read that finds the step ended clears kHostBusy and sets either kDone or kDeviceError.
 */
#include "board/smbus/Sis96xSmbusController.h"

namespace board {

void Sis96xSmbusController::SisPowerOn() {
    for (uint32_t i = 0; i < sizeof registers_; ++i) registers_[i] = 0;
    acknowledged_ = false;
    StopSteps();
}

uint8_t Sis96xSmbusController::ReadStatus() {
    if (Bus().StuckBusy()) return registers_[kStatus] | kHostBusy;
    if (StepEndsNow())
        registers_[kStatus] =
            uint8_t((registers_[kStatus] & ~kHostBusy) | (acknowledged_ ? kDone : kDeviceError));
    return registers_[kStatus];
}

uint8_t Sis96xSmbusController::ReadRegister(uint8_t offset) {
    if (offset == kStatus) return ReadStatus();
    return offset < sizeof registers_ ? registers_[offset] : 0;
}

void Sis96xSmbusController::WriteRegister(uint8_t offset, uint8_t value) {
    if (offset == kStatus) {
        // Bits are cleared by writing 1, but kHostBusy stays set while a step is running.
        registers_[kStatus] &= uint8_t(~value | (StepRunning() ? kHostBusy : 0));
    } else if (offset == kHostControl) {
        registers_[kHostControl] = value & uint8_t(~kStart);
        if ((value & kStart) && !StepRunning() && !Bus().StuckBusy())
            StartTransaction(value & kProtocolMask);
    } else if (offset < sizeof registers_) {
        registers_[offset] = value;
    }
}

void Sis96xSmbusController::StartTransaction(uint8_t protocol) {
    if (protocol != kByteDataProtocol && protocol != kBlockProtocol) {
        // No step begins and kHostBusy is not set, so the error shows at once.
        registers_[kStatus] |= kDeviceError;  // the other protocols are not wired on this board
        return;
    }
    registers_[kStatus] |= kHostBusy;
    acknowledged_ = Transfer(protocol, registers_[kAddress] & 1);
    BeginStep();
}

bool Sis96xSmbusController::Transfer(uint8_t protocol, bool read) {
    uint8_t slave = registers_[kAddress] & 0xFE;
    uint8_t command = registers_[kCommand];
    uint8_t* data = &registers_[kFirstData];
    if (protocol == kByteDataProtocol)
        return read ? Bus().ReadByteData(slave, command, data[0])
                    : Bus().WriteByteData(slave, command, data[0]);
    if (!read) {
        uint8_t count = registers_[kCount];
        // A count above 32 is cut to the number of data registers: count 40 sends 32 bytes.
        return Bus().WriteBlock(slave, command, data,
                                count < kDataRegisters ? count : uint8_t(kDataRegisters));
    }
    uint8_t count = 0;
    if (!Bus().ReadBlock(slave, command, received_, count)) return false;
    // The count register keeps the slave's full count, say 40, while only the first 32 bytes fit
    // the data registers. A failed read leaves both unchanged.
    registers_[kCount] = count;
    for (uint32_t i = 0; i < count && i < kDataRegisters; ++i) data[i] = received_[i];
    return true;
}

}  // namespace board
