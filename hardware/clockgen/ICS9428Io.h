#pragma once
// ICS9428, the timing hub of Athlon boards with a SiS south bridge, on the ICS950905's registers
// with its own frequency table. It is told by the board model alone (exactly "KWR"), not by an
// identity byte; the one it is found on gets 0x17 in its byte count.
#include "hardware/clockgen/ICS950905Io.h"

class ICS9428Io : public ICS950905Io {
public:
    ICS9428Io();

    bool Detect() override;
    double GetDefaultCpuClock() override;

    static const double FreqTable[32];
};
