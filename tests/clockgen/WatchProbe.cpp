/*
 * Sits at the clock chip's bus address, forwards every read and write to the real chip, and logs
 * each one as a ChipAccess. Each log entry holds the watchdog state before and after the access,
 * the settings file's watch value, and the CPU frequency. Writes first pass through AwaitRelease,
 * which can stall one chosen write until Release or a time limit. Reads are never stalled. The log
 * and the hold flags share lock_. Accesses hands out a copy, so tests inspect the log without
 * holding the lock. WaitForWatchEnd polls the manager's watchdog thread in real time.
 */
#include "WatchProbe.h"

#include "IcsBoard.h"
#include "board/clockgen/ClockChips.h"
#include "hardware/manager/DisableWD.h"
#include "hardware/manager/MSupport.h"

// True for a write whose bytes cover command 11 or 12. Command 10 with 2 bytes covers 10 and 11:
// 10 <= 12 and 12 > 11, so true. Command 8 with 3 bytes ends at 10: 11 > 11 fails, so false.
bool ChipAccess::TouchesPll() const {
    return !read && command <= 12 && command + bytes.size() > 11;
}

// The chip reference is taken before the chip is detached, so the probe keeps forwarding to it.
// The address must be freed before the probe attaches there.
WatchProbe::WatchProbe(IcsBoard& board) : chip_(board.Chip()) {
    board.Bus().Detach(board::kClockChipAddress);
    board.Machine().Adopt(this);
    board.Bus().Attach(board::kClockChipAddress, this);
}

// Single-byte writes go through WriteBlock, so they are held and logged like block writes.
bool WatchProbe::WriteByteData(uint8_t command, uint8_t value) {
    return WriteBlock(command, &value, 1);
}

// The armed state is sampled before the access, so Note can record both sides of it.
bool WatchProbe::ReadByteData(uint8_t command, uint8_t& value) {
    bool armed = chip_.WatchdogArmed();
    bool answered = chip_.ReadByteData(command, value);
    Note(true, command, &value, 1, armed);
    return answered;
}

bool WatchProbe::WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) {
    // The hold comes before armedBefore is sampled, so a held write records the chip as it was
    // when the write finally went through.
    AwaitRelease(command);
    bool armed = chip_.WatchdogArmed();
    bool answered = chip_.WriteBlock(command, data, count);
    Note(false, command, data, count, armed);
    return answered;
}

bool WatchProbe::ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) {
    bool armed = chip_.WatchdogArmed();
    bool answered = chip_.ReadBlock(command, data, count);
    Note(true, command, data, count, armed);
    return answered;
}

void WatchProbe::Note(bool read, uint8_t command, const uint8_t* data, uint8_t count,
                      bool armedBefore) {
    // armedAfter and cpuKHz are read here, after the access. The record is built outside the lock,
    // and only the append is guarded.
    ChipAccess access{GetTickCount(),
                      GetCurrentThreadId(),
                      read,
                      command,
                      std::vector<uint8_t>(data, data + count),
                      armedBefore,
                      chip_.WatchdogArmed(),
                      InWatchOnDisk(),
                      chip_.CpuKHz()};
    std::lock_guard<std::mutex> hold(lock_);
    accesses_.push_back(access);
}

// Returns a copy, so callers iterate without holding lock_ while other threads keep logging.
std::vector<ChipAccess> WatchProbe::Accesses() {
    std::lock_guard<std::mutex> hold(lock_);
    return accesses_;
}

std::vector<ChipAccess> WatchProbe::Writes() {
    std::vector<ChipAccess> writes;
    for (const ChipAccess& access : Accesses())
        if (!access.read) writes.push_back(access);
    return writes;
}

void WatchProbe::HoldNextOtherWrite(DWORD limitMs) {
    std::lock_guard<std::mutex> hold(lock_);
    holding_ = true;
    timerOnly_ = false;
    // The caller's own thread is recorded so that AwaitRelease lets the caller's writes through.
    holder_ = GetCurrentThreadId();
    holdMs_ = limitMs;
}

void WatchProbe::HoldNextTimerLoad(DWORD limitMs) {
    std::lock_guard<std::mutex> hold(lock_);
    // holder_ is left as it is, because in timer mode the writing thread does not matter.
    holding_ = timerOnly_ = true;
    holdMs_ = limitMs;
}

bool WatchProbe::Holds() {
    std::lock_guard<std::mutex> hold(lock_);
    return held_;
}

void WatchProbe::Release() {
    std::lock_guard<std::mutex> hold(lock_);
    // If no write is waiting yet, this cancels the pending hold instead.
    holding_ = false;
    released_.notify_all();
}

void WatchProbe::AwaitRelease(uint8_t command) {
    std::unique_lock<std::mutex> hold(lock_);
    if (!holding_) return;
    // In timer mode only a write to kTimerCommand is held. Otherwise any write from a thread other
    // than the holder's is held.
    if (timerOnly_ ? command != ChipAccess::kTimerCommand : GetCurrentThreadId() == holder_) return;
    held_ = true;
    // Wakes on Release or after holdMs_. Either way the write then proceeds.
    released_.wait_for(hold, std::chrono::milliseconds(holdMs_), [this] { return !holding_; });
    // Both flags are cleared, so only one write is held for each HoldNext call.
    holding_ = held_ = false;
}

void WatchProbe::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    accesses_.clear();
}

bool WaitForWatchEnd(DWORD limitMs) {
    DWORD start = GetTickCount();
    // Also true when there is no watchdog thread. The unsigned tick subtraction survives a
    // GetTickCount wrap.
    while (Support.WatchdogThread && Support.WatchdogThread->Running) {
        if (GetTickCount() - start > limitMs) return false;
        Sleep(20);
    }
    return true;
}
