/*
 * Block transfers of the VIA controller: one step moves the whole block between the bus and the
 * 32-byte buffer, then BeginStep lets it end after the bus's status reads. The data port walks the
 * buffer with a pointer that wraps.
 */
#include "board/smbus/ViaSmbusController.h"

namespace board {

void ViaSmbusController::ViaPowerOn() {
    acknowledged_ = false;
    pointer_ = 0;
    for (uint32_t i = 0; i < kBufferSize; ++i) buffer_[i] = 0;
}

void ViaSmbusController::PowerOn() {
    PiixSmbusController::PowerOn();
    ViaPowerOn();
}

void ViaSmbusController::StartBlock(bool read) {
    if (read) {
        uint8_t count = 0;
        // An unacknowledged read leaves data0_ and the buffer unchanged.
        acknowledged_ = Bus().ReadBlock(SlaveAddress(), command_, received_, count);
        if (acknowledged_) {
            data0_ = count;
            // Only the first 32 bytes are copied, while data0_ keeps the slave's full count.
            for (uint32_t i = 0; i < count && i < kBufferSize; ++i) buffer_[i] = received_[i];
        }
    } else {
        // Example: data0_ = 40 sends 32 bytes.
        uint8_t count = data0_ < kBufferSize ? data0_ : uint8_t(kBufferSize);
        acknowledged_ = Bus().WriteBlock(SlaveAddress(), command_, buffer_, count);
    }
    BeginStep();
}

uint8_t ViaSmbusController::ReadBlockData() {
    uint8_t value = buffer_[pointer_];
    // After byte 31 the pointer returns to 0.
    pointer_ = (pointer_ + 1) % kBufferSize;
    return value;
}

void ViaSmbusController::WriteBlockData(uint8_t value) {
    buffer_[pointer_] = value;
    pointer_ = (pointer_ + 1) % kBufferSize;
}

}  // namespace board
