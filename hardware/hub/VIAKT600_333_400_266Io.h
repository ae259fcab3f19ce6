#pragma once
// VIA KT266(A)/KT333/KT400/KT600 North Bridge (device 0x3099 or 0x3189), an Athlon platform. The
// one VIA hub that reads byte 0x67: its bit 7 chooses the memory side of rows 8 and 12.
#include "hardware/hub/ViaMchIo.h"

class VIAKT600_333_400_266Io : public ViaMchIo {
public:
    VIAKT600_333_400_266Io();
    bool Detect() override;
    double GetMemClock(double fsb) override;
};
