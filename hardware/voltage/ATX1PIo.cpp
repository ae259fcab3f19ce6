#include "hardware/voltage/ATX1PIo.h"

#include "hardware/manager/MSupport.h"

namespace {
const uint32_t kFieldMask = 0x3;
const uint32_t kKeep = 0xFC;
const int32_t kNForce2VidRegister = 10;
}  // namespace

// Exact and case-sensitive: "n..." and an empty model keep register 0.
ATX1PIo::ATX1PIo() : AttansicOverclkIo("ATXP1", true) {
    if (Support.BoardModel.SubString(1, 1) == "N") VidRegister = kNForce2VidRegister;
}

uint32_t ATX1PIo::DimmField(uint32_t value) const { return value & kFieldMask; }

uint32_t ATX1PIo::WithDimmField(uint32_t value, uint32_t field) const {
    return (value & kKeep) | field;
}
