#include "board/Builders.h"

#include "board/Processor.h"
#include "board/Rtc146818.h"
#include "board/clockgen/ClockChips.h"
#include "board/clockgen/PortWatchdog.h"
#include "board/monitor/MonitorChips.h"
#include "board/smbus/SmbusHosts.h"
#include "board/voltage/GpioBlocks.h"
#include "board/voltage/VoltageChips.h"

namespace board {

// After the PCI functions and the BIOS image, in this order. A device family adds its row.
const PartBuilder kPartBuilders[] = {
    BuildRtc,
    BuildSmbusHost,
    BuildClockChip,
    BuildPortWatchdog,
    BuildProcessor,  // after the clock generator it follows
    BuildMonitorChip,
    BuildVoltageChip,  // after the hardware monitor it feeds
    BuildGpioBlock,    // likewise
    0,
};

}  // namespace board
