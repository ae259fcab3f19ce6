#pragma once
// The utility's clock generators on the in-process board (the ICS and the Cypress chips): a
// board preset with its clock chip, the manager's fields as the start-up leaves them (driver
// path, semaphore, the hub), and the chip's SMBus traffic read off the wire. Each test program
// keeps its settings file in a folder of its own.
#include <windows.h>
#include <string>
#include <vector>

#include "board/Machine.h"
#include "board/clockgen/ClockChip.h"
#include "hardware/hub/PciMchIo.h"
#include "support/InProcessBoard.h"

// A hub for a board on which the detection finds none: present, not an Athlon platform.
class StandInHub : public PciMchIo {
public:
    explicit StandInHub(bool athlon = false) : PciMchIo("stand-in", "", athlon) {}
    bool Detect() override { return true; }
    double GetMemClock(double) override { return 0.0; }
};

class IcsBoard {
public:
    // strap < 0: the preset's own straps; biosId null: the preset's identification.
    explicit IcsBoard(const char* preset, int strap = -1, const char* biosId = nullptr);
    ~IcsBoard();
    IcsBoard(const IcsBoard&) = delete;
    IcsBoard& operator=(const IcsBoard&) = delete;

    InProcessBoard& Board() { return board_; }
    board::Machine& Machine() { return board_.Machine(); }
    board::SmbusBus& Bus() { return board_.Machine().Smbus(); }
    board::ClockChip& Chip() { return *chip_; }  // the preset's, or the one put there
    // The chip's CPU output and its watchdog, read under the board's lock: the utility's threads
    // may be at the chip meanwhile.
    uint32_t ChipKHz();
    bool ChipArmed();

    // The manager's hub as its detection finds it, or the stand-in where it finds none. The first
    // call sets the manager's fields as its start-up would (driver path, semaphore); the board
    // undoes them when it goes. A test that runs the start-up itself calls neither Find.
    void FindHub();
    // The manager's clock generator as its detection finds it (null when none answers).
    void FindClockGen();
    // Replaces the board's clock chip by another model with the given straps.
    void PutChip(const char* model, int strap);

    // Transactions with the clock chip since the last clear: "r07" (block read at 7),
    // "w0B:99,71" (block write at 11 of two bytes).
    std::vector<std::string> Traffic();
    void ClearTraffic() { Bus().ClearLog(); }
    // One read of the chip by its command code, and how many reads at that code since the last
    // clear came before it.
    struct ChipRead {
        uint8_t command;
        uint32_t nth;  // 1: the first at this command
    };
    // The chip's reads since the last clear; with beforeLastWrite, those before its last write
    // only: those a write can have been made from.
    std::vector<ChipRead> Reads(bool beforeLastWrite = false);
    // Writes one chip register over the bus, as another master would.
    void Poke(uint8_t reg, uint8_t value);

private:
    InProcessBoard board_;
    board::Preset preset_;
    void PrepareManager();

    board::ClockChip* chip_;
    StandInHub* standIn_;
    bool prepared_;
};

// A folder of this program's own as the working directory, with no settings file in it.
void UsePrivateSettings();
// "InWatch" of section "Overclock" as the settings file holds it now (-1: absent).
int InWatchOnDisk();
void WriteSetting(const char* key, const char* value);
std::string ReadSetting(const char* key);
