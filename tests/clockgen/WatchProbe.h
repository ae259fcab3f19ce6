#pragma once
// Stands between the SMBus and the clock chip and notes every access the chip takes, with the
// real time, the thread that made it, whether the chip's watchdog was armed just before, and what
// "InWatch" the settings file held at that moment: the order of a clock change as the machine
// would see it.
#include <windows.h>
#include <stdint.h>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "board/Device.h"
#include "board/clockgen/ClockChip.h"

class IcsBoard;

struct ChipAccess {
    static const uint8_t kTimerCommand = 9;  // the watchdog's time-out
    DWORD ms;  // GetTickCount
    DWORD thread;
    bool read;
    uint8_t command;
    std::vector<uint8_t> bytes;
    bool armedBefore;
    bool armedAfter;
    int inWatch;      // on disk at the write; -1 absent
    uint32_t cpuKHz;  // the chip's CPU output after the access

    bool TouchesPll() const;  // writes N or M
    bool Arms() const { return !armedBefore && armedAfter; }
    bool Disarms() const { return armedBefore && !armedAfter; }
    bool LoadsTimer() const { return !read && command == kTimerCommand; }
};

class WatchProbe : public board::SmbusSlave {
public:
    // Puts itself at the chip's address on the board.
    explicit WatchProbe(IcsBoard& board);

    bool WriteByteData(uint8_t command, uint8_t value) override;
    bool ReadByteData(uint8_t command, uint8_t& value) override;
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override;
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override;
    void PowerOn() override {}

    std::vector<ChipAccess> Accesses();
    std::vector<ChipAccess> Writes();
    void Clear();

    // Holds the next write that another thread than the caller's makes (the watchdog thread's
    // arm or re-arm) until Release or for limitMs of real time: a thread kept from running by a
    // busy machine. The write then reaches the chip.
    void HoldNextOtherWrite(DWORD limitMs);
    // The same for the next write, by whatever thread, that loads the watchdog's time-out: the
    // arm of a fresh watch, which comes before the change it watches.
    void HoldNextTimerLoad(DWORD limitMs);
    bool Holds();  // a write is held now
    void Release();

private:
    void Note(bool read, uint8_t command, const uint8_t* data, uint8_t count, bool armedBefore);
    void AwaitRelease(uint8_t command);

    board::ClockChip& chip_;
    std::mutex lock_;
    std::vector<ChipAccess> accesses_;
    std::condition_variable released_;
    bool holding_ = false;  // guarded by lock_
    bool held_ = false;     // guarded by lock_: a write waits
    bool timerOnly_ = false;
    DWORD holder_ = 0;
    DWORD holdMs_ = 0;
};

// Waits (real time, bounded) until the manager's watchdog thread has ended; false when it runs on.
bool WaitForWatchEnd(DWORD limitMs);
