#pragma once
// CY28323, the timing hub of Pentium 4 boards with an Intel ICH (48 MHz group).
//   byte 5      bits 7:3: the strapped frequency select
//   byte 6      0x08 identifies the chip
//   byte 8      watchdog timer
// The virtual board models it as board/clockgen/CY28323.
#include "hardware/clockgen/CypressClockGenIo.h"

class CYPCY28323Io : public CypressClockGenIo {
public:
    CYPCY28323Io();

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
