/*
 * Builds the VIA VT8235 controller from the shared VT823x row with its own device word and texts.
 */
#include "hardware/voltage/VT8235GpioVoltIo.h"

#include "hardware/voltage/Vt823xGpioLeaf.h"

namespace {

constexpr GpioLeaf kLeaf =
    Vt823xGpioLeaf("VIA VT8235", "VIA VT8235 GPIO Overvoltage Controller.", 0x3177);

}  // namespace

VT8235GpioVoltIo::VT8235GpioVoltIo() : GpioPinVoltIo(kLeaf) {}
