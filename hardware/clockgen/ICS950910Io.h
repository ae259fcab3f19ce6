#pragma once
// ICS950910: the ICS950905's registers with its own identity and frequency table, and one more
// control: byte 10 bit 7 makes the chip take a new N, so every WriteN sets it.
//   byte 6    1, or byte 7 0x10, identifies the chip
#include "hardware/clockgen/ICS950905Io.h"

class ICS950910Io : public ICS950905Io {
public:
    ICS950910Io();

    bool Detect() override;
    double GetDefaultCpuClock() override;
    void SetCpuClock(double mhz) override;

    void WriteN(int n);

    static const double FreqTable[32];
};
