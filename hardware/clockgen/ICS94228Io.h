#pragma once
// ICS94228, the system clock chip of Athlon boards with a VIA south bridge (board model
// board::ICS94228). Its PLL bytes and its watchdog sit apart from the timing hubs':
//   byte 4    watchdog: 0x7F loads the chip's own time-out, 0xFF arms, 0x44 disarms
//   byte 6, 7 identity: byte 6 = 0x11 or byte 7 = 0x0C
//   byte 9    bits 6:0: M; bit 7: N bit 0
//   byte 10   N bits 8:1
// The CPU divider is fixed at 2; the AGP and PCI dividers follow the band of the present clock,
// and so does the default clock.
#include "hardware/clockgen/IcsClockGenIo.h"

class ICS94228Io : public IcsClockGenIo {
public:
    ICS94228Io();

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

    // The inverse PLL with c rounded to one decimal and then cut to its whole part (c = x.94
    // gives x, c = x.96 gives x + 1), kept within N's nine bits; kNoN when M could not be read.
    int FreqToN(double mhz);
    void WriteN(int n);  // nothing for kNoN

private:
    // Byte 4 set to the command, in one hold that ends with the chip's 10 ms.
    void WatchdogCommand(uint32_t command);
};
