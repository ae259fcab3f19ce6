#include "board/voltage/GpioBlocks.h"

#include "board/Machine.h"
#include "board/Text.h"
#include "board/monitor/MonitorChips.h"
#include "board/voltage/IchGpio.h"
#include "board/voltage/Sis96xGpio.h"
#include "board/voltage/Vt823xGpio.h"

namespace board {

namespace {

template <class Block>
SouthBridgeGpio* Make(const PciFunction& holder, const GpioVoltageWiring& wiring,
                      HwMonitorChip* monitor) {
    return new Block(holder, wiring, monitor);
}

// Each south bridge by its PCI function and identities, with the function whose configuration
// word holds its GPIO base (the SiS bridges leave it to the host bridge).
struct GpioBridge {
    uint8_t device, function;
    uint16_t vendorId;
    uint16_t deviceIds[3];
    uint8_t holderDevice, holderFunction;
    SouthBridgeGpio* (*make)(const PciFunction& holder, const GpioVoltageWiring& wiring,
                             HwMonitorChip* monitor);
};

const GpioBridge kBridges[] = {
    {31, 0, 0x8086, {0x2440, 0x24C0, 0x24D0}, 31, 0, Make<IchGpio>},
    {17, 0, 0x1106, {0x3177, 0x3227}, 17, 0, Make<Vt823xGpio>},
    {2, 0, 0x1039, {0x0008}, 0, 0, Make<Sis96xGpio>},
};

// The preset lists the bridge (the machine's configuration spaces are still blank while it builds).
bool Listed(const Preset& preset, const GpioBridge& bridge) {
    for (uint32_t i = 0; i < preset.pciCount; ++i) {
        const PciFunctionDescription& d = preset.pci[i];
        if (d.bus != 0 || d.device != bridge.device || d.function != bridge.function ||
            d.vendorId != bridge.vendorId)
            continue;
        for (uint16_t id : bridge.deviceIds)
            if (id && id == d.deviceId) return true;
    }
    return false;
}

}  // namespace

void BuildGpioBlock(Machine& machine, const Preset& preset) {
    if (!preset.gpioVoltage) return;
    for (const GpioBridge& bridge : kBridges) {
        if (!Listed(preset, bridge)) continue;
        PciFunction* holder = machine.Pci(0, bridge.holderDevice, bridge.holderFunction);
        if (!holder) return;
        SouthBridgeGpio* block =
            machine.Adopt(bridge.make(*holder, *preset.gpioVoltage, MonitorChipOf(machine)));
        if (block) machine.AddDecoder(block);
        return;
    }
}

// Only this family decodes its own ports.
SouthBridgeGpio* GpioBlockOf(Machine& machine) {
    return static_cast<SouthBridgeGpio*>(machine.Decoder(0));
}

}  // namespace board
