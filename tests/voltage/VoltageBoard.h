#pragma once
// The utility's jumper-free voltage controllers on the in-process board: a preset's south bridge
// and hub with an ATXP3 or ATXP1 at 0x9C for a processor of the test's choice, watched on the
// wire (whether each transfer ran under the SMBus semaphore, reads that fail on demand), or with
// the preset's own chip as its builders wire it; and the manager's fields as its start-up leaves
// them before the voltage controllers are searched.
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

#include "board/Machine.h"
#include "board/voltage/AttansicVoltageChip.h"
#include "support/InProcessBoard.h"

class I2cOverclkIo;
class PciMchIo;

// Transfers with the voltage controller at 0x9C in the bus's log, oldest first: "r01",
// "w06:02", "r00/block"; a trailing "!" when the chip did not acknowledge.
std::vector<std::string> VoltageTraffic(board::SmbusBus& bus);

struct ChipChoice {
    const char* model;  // "ATXP3", "ATXP1"; null: no chip at 0x9C
    uint32_t processorMv;
    uint8_t vidRegister;  // the board's strap: 0, or 10
};

// Found: the manager's own hub detection on the preset; Intel, Athlon: a stand-in hub of that
// platform; None: no hub at all.
enum class HubChoice { Found, Intel, Athlon, None };

// What the watched chip at 0x9C is told and what it saw.
struct ChipWatch {
    uint32_t unguarded = 0;  // transfers made while the SMBus semaphore was free
    int failingRegister = -1;
    int readsLeft = 0;  // of failingRegister, before its reads stop being acknowledged
};

class VoltageBoard {
public:
    VoltageBoard(const char* preset, ChipChoice chip, const char* boardModel = "",
                 HubChoice hub = HubChoice::Found);
    // The preset's own controller, as the board's builders wire it (not watched), on the hub the
    // manager finds.
    VoltageBoard(const char* preset, const char* boardModel);
    ~VoltageBoard();
    VoltageBoard(const VoltageBoard&) = delete;
    VoltageBoard& operator=(const VoltageBoard&) = delete;

    InProcessBoard& Board() { return board_; }
    board::Machine& Machine() { return board_.Machine(); }
    board::SmbusBus& Bus() { return board_.Machine().Smbus(); }
    board::AttansicVoltageChip& Chip() { return *chip_; }

    // The manager's controller as its detection finds it (null when none answers).
    I2cOverclkIo* Detect();

    // Transfers with the chip since the last clear (VoltageTraffic).
    std::vector<std::string> Traffic() { return VoltageTraffic(Bus()); }
    void ClearTraffic() { Bus().ClearLog(); }
    // Writes a chip register over the bus as another master would, holding the semaphore.
    void Poke(uint8_t reg, uint8_t value);
    // From now on the chip acknowledges `after` more reads of reg, then no more.
    void FailReads(uint8_t reg, int after = 0) { watch_ = {watch_.unguarded, reg, after}; }
    // Transfers the chip saw while the SMBus semaphore was free.
    uint32_t Unguarded() const { return watch_.unguarded; }

private:
    // The manager's fields as its start-up leaves them before the voltage controllers are searched.
    void Prepare(const char* boardModel, HubChoice hub);

    InProcessBoard board_;
    board::Preset preset_;
    board::AttansicVoltageChip* chip_ = nullptr;
    ChipWatch watch_;
    PciMchIo* standIn_ = nullptr;
};
