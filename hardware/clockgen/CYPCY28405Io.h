#pragma once
// CY28405, the timing hub of Intel 865/875 boards.
//   byte 0      bits 4:0: the strapped frequency select
//   byte 7      0x48 identifies the chip
//   byte 10     cleared with every clock change
//   byte 11     watchdog enable (bits 6:0); its time-out is the chip's own
//   byte 12     N bits 8:1
//   byte 13     bit 7: N bit 0; bits 6:0: M
//   byte 14     bit 0: the PLL runs on bytes 12 and 13
//   cpu = N x reference / M, the reference chosen by the band of the board's default clock
// AGP and PCI run at 66.7 and 33.3 MHz whatever the CPU clock.
// The virtual board models it as board/clockgen/CY28405.
#include "hardware/clockgen/CypressClockGenIo.h"

class CYPCY28405Io : public CypressClockGenIo {
public:
    CYPCY28405Io();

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

    // The reference, in MHz, for a board whose default clock is `mhz` whole MHz.
    static double Reference(int mhz);

    static const double FreqTable[32];
};
