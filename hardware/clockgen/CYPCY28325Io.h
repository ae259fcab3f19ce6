#pragma once
// CY28325, the timing hub of Pentium 4 boards with a VIA south bridge (48 MHz group).
//   byte 4      watchdog timer
//   byte 8      0x08 identifies the chip
//   byte 15     bits 7:3: the strapped frequency select
// The virtual board models it as board/clockgen/CY28325.
#include "hardware/clockgen/CypressClockGenIo.h"

class CYPCY28325Io : public CypressClockGenIo {
public:
    CYPCY28325Io();

    int GetCpuDivider() override;
    int GetAgpDivider() override;
    int GetPciDivider() override;
    int GetM() override { return GetM48(); }
    int GetN() override { return GetN48(); }
    bool Detect() override;
    void SetWatchdogTimer(unsigned seconds) override;
    void EnableWatchdog(bool on) override;
    double GetDefaultCpuClock() override;
    void SetCpuClock(double mhz) override;
    double GetCpuClock() override { return CpuClock48(); }
    double GetAgpClock(double cpuMhz) override;
    double GetPciClock(double cpuMhz) override;
    double GetHighestCpuClock() override;

    static const double FreqTable[32];
};
