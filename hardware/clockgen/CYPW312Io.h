#pragma once
// W312-02, the timing hub of Athlon boards with a VIA south bridge (48 MHz group).
//   byte 4      watchdog timer
//   byte 5      bits 7:3: the strapped frequency select
//   byte 8      0x08 identifies the chip
// The virtual board models it as board/clockgen/W312.
#include "hardware/clockgen/CypressClockGenIo.h"

class CYPW312Io : public CypressClockGenIo {
public:
    CYPW312Io();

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
