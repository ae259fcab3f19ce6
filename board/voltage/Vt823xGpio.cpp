/*
 * VIA's input bytes 0x4A and 0x4B read the output bytes four above them unless a test holds them.
 * Writes to them are dropped, and holding or releasing runs Follow so the monitor sees the new
 * core select.
 */
#include "board/voltage/Vt823xGpio.h"

namespace board {

void Vt823xGpio::PowerOn() {
    // The holds are cleared before the base power-on so that its Follow reads the freshly strapped
    // outputs.
    held_[0] = held_[1] = false;
    SouthBridgeGpio::PowerOn();
}

void Vt823xGpio::HoldInput(uint8_t offset, uint8_t levels) {
    // Offsets other than 0x4A and 0x4B are ignored.
    if (!IsInput(offset)) return;
    held_[offset - Vt823x::kFirstInput] = true;
    heldLevels_[offset - Vt823x::kFirstInput] = levels;
    Follow();
}

void Vt823xGpio::ReleaseInputs() {
    held_[0] = held_[1] = false;
    Follow();
}

uint8_t Vt823xGpio::Level(uint8_t offset) const {
    if (!IsInput(offset)) return regs_[offset];
    unsigned i = offset - Vt823x::kFirstInput;
    // Example: an unheld 0x4B reads 0x4F.
    return held_[i] ? heldLevels_[i] : regs_[offset + Vt823x::kOutputDistance];
}

void Vt823xGpio::Store(uint8_t offset, uint8_t value) {
    if (!IsInput(offset)) regs_[offset] = value;
}

uint8_t Vt823xGpio::OutputOf(uint8_t offset) const {
    return IsInput(offset) ? uint8_t(offset + Vt823x::kOutputDistance) : offset;
}

}  // namespace board
