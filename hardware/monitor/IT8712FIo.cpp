/*
 * Builds the IT8712F monitor (chip id low byte 0x12) with a 3.3 V divider chosen from the board
 * model.
 */
#include "hardware/monitor/IT8712FIo.h"

#include "hardware/manager/MSupport.h"

namespace {

const uint32_t kChipIdLow = 0x12;

// Exact, case-sensitive board models.
const char* const kHalvedV33Boards[] = {"CJW", "CJW9XE", "HZK", "HZR", "CJWV"};

// A listed model gets 10k/10k, so the chip sees half the rail; any other model reads it directly.
ISAHwMonitorIo::ResistorPair V33Divider(const AnsiString& boardModel) {
    for (const char* model : kHalvedV33Boards)
        if (boardModel == model) return {10, 10};
    return {0, 0};
}

}  // namespace

IT8712FIo::IT8712FIo() : ITEHwMonitorIo("IT8712F", kChipIdLow, V33Divider(Support.BoardModel)) {}
