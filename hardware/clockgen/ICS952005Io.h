#pragma once
// ICS952005, a timing hub of SiS Pentium 4 boards, told by the board model (exactly "JPX").
//   byte 4    bits 7:4 and 2: FS3:0 and FS4 of the strapped frequency
//   byte 8    the block-read byte count, written before each new N
//   byte 10   bit 7: set with every new N
//   byte 15   bits 3:0: CPU divider index
// The AGP and PCI dividers follow the band of the present clock; the watchdog sits behind two
// I/O ports of the board (0x104A: time-out in seconds, 0x104B: 0x9F arms, 0x1F disarms), which
// take no SMBus semaphore.
#include "hardware/clockgen/IcsClockGenIo.h"

class ICS952005Io : public IcsClockGenIo {
public:
    ICS952005Io();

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
    // AGP = 2 x cpu / AGP divider, PCI = cpu / PCI divider: no CPU divider in either.
    double GetAgpClock(double cpuMhz) override;
    double GetPciClock(double cpuMhz) override;

    void WriteN(int n);

    static const double FreqTable[32];

protected:
    // The board model this member is told by.
    virtual const char* BoardModel() const;
    // Detect's tests: a host, an Intel-platform hub, the board model, a SiS host.
    bool OnItsBoard();
    // N into bytes 11 and 12 in one hold: the bytes are read, the byte count set to their
    // number, the bytes written back and read once more. With programBit they begin at byte 10,
    // whose bit 7 is set as well. Nothing for kNoN.
    void ProgramN(int n, bool programBit);
};
