#pragma once
// CY28349, the timing hub of a few Pentium 4 boards with an Intel ICH (48 MHz group), in the
// place of the CY28323 on the boards that carry it; the two answer to the same identity.
//   byte 0      bits 4:0: the strapped frequency select
//   byte 6      0x08 identifies the chip
//   byte 8      watchdog timer
//   byte 10     0x10 with every clock change
// AGP and PCI run at 66.6 and 33.3 MHz whatever the CPU clock.
// The virtual board models it as board/clockgen/CY28349.
#include "hardware/clockgen/CypressClockGenIo.h"

class CYPCY28349Io : public CypressClockGenIo {
public:
    CYPCY28349Io();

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
