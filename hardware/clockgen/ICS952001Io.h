#pragma once
// ICS952001: the ICS952005's registers, told by the board model "KQX". Its Detect sets byte 10
// bit 7, its new N leaves byte 10 as it is, its default clock is that of the band of the present
// clock, and it knows a default memory clock:
//   byte 15   bits 7:4: memory divider index
// The SiS 651 hub turns that default memory clock into the memory clock.
#include "hardware/clockgen/ICS952005Io.h"

class ICS952001Io : public ICS952005Io {
public:
    ICS952001Io();

    bool Detect() override;
    double GetDefaultCpuClock() override;
    void SetCpuClock(double mhz) override;
    double GetDefaultMemClock() override;

    void WriteN(int n);

protected:
    const char* BoardModel() const override;
};
