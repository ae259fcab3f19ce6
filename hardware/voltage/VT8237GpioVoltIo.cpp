/*
 * Builds the VIA VT8237 controller from the shared VT823x row with its own device word and texts.
 */
#include "hardware/voltage/VT8237GpioVoltIo.h"

#include "hardware/voltage/Vt823xGpioLeaf.h"

namespace {

constexpr GpioLeaf kLeaf =
    Vt823xGpioLeaf("VIA VT8237", "VIA VT8237 GPIO Overvoltage Controller.", 0x3227);

}  // namespace

VT8237GpioVoltIo::VT8237GpioVoltIo() : GpioPinVoltIo(kLeaf) {}
