#pragma once
// What the ICS clock generators share: the ICS PLL, whose CPU clock is
//     cpu = 14.31818 MHz x (N + 8) / (d x (M + 2))
// with d the CPU divider, M the reference divider and N the 9-bit feedback divider, and the
// register layout most of them use:
//   byte 1 bit 2, byte 4 bits 7:4   FS4 and FS3:0 of the strapped frequency (the VIA-board chips)
//   byte 8                          block-read byte count
//   byte 9                          watchdog time-out in 290 ms steps
//   byte 10                         watchdog enable bits
//   byte 11                         bit 7: N bit 8; bits 6:0: M
//   byte 12                         N bits 7:0
//   byte 15, 16, 17                 CPU, AGP and PCI divider indexes
// A clock is changed through N only; M is written back as it was read.
// Board model: board::IcsClockChip (board/clockgen).
#include <stdint.h>

#include "hardware/clockgen/I2cClockGenIo.h"

namespace IcsReg {
const int32_t kFsHigh = 1;  // bit 2: FS4
const int32_t kFsLow = 4;   // bits 7:4: FS3:0
const int32_t kIdentity6 = 6;
const int32_t kIdentity7 = 7;
const int32_t kByteCount = 8;
const int32_t kWatchdogTime = 9;
const int32_t kWatchdogControl = 10;
const int32_t kPllM = 11;
const int32_t kPllN = 12;
const int32_t kCpuDivider = 15;
const int32_t kAgpDivider = 16;
const int32_t kPciDivider = 17;

const uint32_t kN8 = 0x80;     // byte 11
const uint32_t kMMask = 0x7F;  // byte 11
const uint32_t kByteCountValue = 0x17;
const unsigned kWatchdogStepMs = 290;
}  // namespace IcsReg

class IcsClockGenIo : public I2cClockGenIo {
public:
    // A divider by the band of the present CPU clock x (the chips whose AGP and PCI dividers
    // follow the clock): `lowest` for x up to and with lowestTop, then the first band with
    // from <= x < below, and `otherwise` where the bands leave a gap.
    struct ClockBand {
        double from, below;
        int divider;
    };
    struct BandDividers {
        double lowestTop;
        int lowest;
        const ClockBand* bands;
        unsigned count;
        int otherwise;
    };

    // N lives in nine bits.
    static const int MaxN = 511;
    // What FreqToN answers when the divider or M could not be read: WriteN writes nothing for it.
    static const int kNoN = -1;

    // The forward PLL: divider, N and M each read in a hold of its own; to one decimal.
    double GetCpuClock() override;
    double GetAgpClock(double cpuMhz) override { return AgpClockFromDividers(cpuMhz); }
    double GetPciClock(double cpuMhz) override { return PciClockFromDividers(cpuMhz); }
    double GetDefaultMemClock() override { return 0.0; }
    // The clock of N = MaxN with the chip's divider and M.
    double GetHighestCpuClock() override;

    // The inverse PLL: the N that gives mhz with the chip's divider and M, rounded to a whole
    // number and kept within N's field (a value past it would reach the chip as its low bits);
    // kNoN when either read failed.
    int FreqToN(double mhz);

protected:
    IcsClockGenIo() {}

    static int DividerOfBand(double x, const BandDividers& table);

    // cpu = 14.31818 x (N + 8) / divider / (M + 2), to one decimal.
    static double Forward(int n, int divider, int m);

    // c = (M + 2) x (d x f) / 14.31818 - 8, the reciprocal held at extended precision.
    static double Feedback(int m, int divider, double mhz);

    // Detect's last step, in one hold: a block read of all the chip reports, then 0x17 into the
    // byte count.
    void SetBlockByteCount();
    // The divider whose index is the 4-bit field at `shift` of one byte.
    int DividerAt(int32_t byte, unsigned shift, const int32_t* table);
    // M from byte 11 of a transfer of count bytes from first.
    int MFrom(int32_t first, uint32_t count);
    // N from bytes 11 and 12.
    int NFromPll();
    // N's bits into bytes 11 and 12, M kept; with programBit also byte 10 bit 7 (the chips that
    // need it to take a new N), all in one hold. Nothing for kNoN.
    void WritePllN(int n, bool programBit);
    // Byte 9: the time-out in 290 ms steps.
    void SetWatchdogSteps(unsigned seconds);
    // Byte 10: the enable bits set or cleared.
    void SetWatchdogBits(bool on, uint32_t mask);
    // FS4:0 from byte 1 bit 2 and byte 4 bits 7:4, read as 5 bytes from byte 0.
    unsigned StrappedFs();
};
