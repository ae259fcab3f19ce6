#pragma once
// ICS950218, the timing hub of Intel 845/865/875 boards with an ICH south bridge.
//   byte 0    bit 7 set: FS from bits 7:4 and bit 2; clear: FS is byte 1
//   byte 7    0x28 identifies the chip
//   byte 10   bit 6: watchdog enable
//   byte 16   bits 3:0: AGP divider index
#include "hardware/clockgen/IcsClockGenIo.h"

class ICS950218Io : public IcsClockGenIo {
public:
    ICS950218Io();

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
