#pragma once
// CY28341, the timing hub of Pentium 4 boards with a VIA south bridge.
//   byte 0      bits 6:4 and bit 1: the strapped frequency select (bit 1 its high bit)
//   byte 6      watchdog control; its time-out is the chip's own
//   byte 7      bits 6:0: N
//   byte 8      0x18 identifies the chip
//   byte 9      bits 6:1: M; bit 0: the PLL runs on bytes 7 and 9
//   cpu = N x 96.016 MHz / M; with M 48 the clock moves in steps of about 2 MHz
// The virtual board models it as board/clockgen/CY28341.
#include "hardware/clockgen/CypressClockGenIo.h"

class CYPCY28341Io : public CypressClockGenIo {
public:
    CYPCY28341Io();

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
    double GetCpuClock() override;
    double GetAgpClock(double cpuMhz) override;
    double GetPciClock(double cpuMhz) override;
    double GetHighestCpuClock() override;

    static const double FreqTable[16];

private:
    // The strapped table's entry, from a one-byte block read of byte 0.
    double TableClock();
};
