#pragma once
// A millisecond clock that moves only when the test lets it. Every Read() (the utility's clock
// through the seam) answers the time and then moves on by the step, so a busy-wait ends after
// a known number of readings; Now() (the board's clock) only looks.
#include <stdint.h>
#include <atomic>

class TestClock {
public:
    explicit TestClock(uint32_t start = 0, uint32_t step = 1) : now_(start), step_(step) {}

    uint32_t Read() { return now_.fetch_add(step_.load()); }
    uint32_t Now() const { return now_.load(); }
    void Advance(uint32_t ms) { now_ += ms; }
    void SetStep(uint32_t ms) { step_ = ms; }
    uint32_t Step() const { return step_.load(); }

private:
    std::atomic<uint32_t> now_;
    std::atomic<uint32_t> step_;
};
