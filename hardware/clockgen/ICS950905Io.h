#pragma once
// ICS950905, a timing hub of VIA Pentium 4 boards.
//   byte 7    0xFF, with a byte count (byte 8) other than 8, identifies the chip
//   byte 10   bits 6:5: watchdog enable
//   byte 16   bits 7:4: AGP divider index
#include "hardware/clockgen/IcsClockGenIo.h"

class ICS950905Io : public IcsClockGenIo {
public:
    ICS950905Io();

    int GetCpuDivider() override;
    int GetAgpDivider() override;
    int GetPciDivider() override;
    int GetM() override;
    int GetN() override;
    bool Detect() override;
    void SetWatchdogTimer(unsigned seconds) override;
    void EnableWatchdog(bool on) override;
    double GetDefaultCpuClock() override;
    void SetCpuClock(double mhz) override;

    void WriteN(int n);

    static const double FreqTable[32];
};
