/*
 * Finds the board's south bridge among the preset's PCI functions and builds its SMBus host
 * controller on the machine's bus. The I/O base comes from the function's power-on configuration
 * bytes, with bit 0 cleared, or from a fixed base. kSouthBridges is scanned row by row, and every
 * preset function is tried against each row; the first match builds one controller and ends the
 * build, so at most one host is placed. The bus clock is hooked up first, even when no bridge
 * matches.
 */
#include "board/smbus/SmbusHosts.h"

#include "board/Machine.h"
#include "board/smbus/IchSmbusController.h"
#include "board/smbus/NForce2SmbusController.h"
#include "board/smbus/Sis96xSmbusController.h"
#include "board/smbus/ViaSmbusController.h"

namespace board {

namespace {

// Gives each table row a plain function pointer that builds its own controller class.
template <class Controller>
SmbusHostController* Make(SmbusBus& bus) {
    return new Controller(bus);
}

// Where each south bridge keeps its SMBus controller: the PCI function, its identities, and the
// configuration word that holds the I/O base (bit 0 marks I/O space); 0: a fixed base.
struct SouthBridge {
    uint8_t device, function;
    uint16_t vendorId;
    uint16_t deviceIds[3];
    uint8_t baseRegister;
    uint16_t fixedBase;
    SmbusHostController* (*make)(SmbusBus& bus);
};

// Row order is the priority: the first row that matches any listed function wins.
const SouthBridge kSouthBridges[] = {
    {31, 3, 0x8086, {0x2443, 0x24C3, 0x24D3}, 0x20, 0, Make<IchSmbusController>},
    {17, 0, 0x1106, {0x3147, 0x3177, 0x3227}, 0xD0, 0, Make<ViaSmbusController>},
    {1, 1, 0x10DE, {0x0064}, 0x54, 0, Make<NForce2SmbusController>},
    {2, 0, 0x1039, {0x0008}, 0, Sis96xSmbusController::kFixedBase, Make<Sis96xSmbusController>},
};

bool Matches(const SouthBridge& bridge, const PciFunctionDescription& d) {
    // Only bus 0 functions qualify.
    if (d.bus != 0 || d.device != bridge.device || d.function != bridge.function ||
        d.vendorId != bridge.vendorId)
        return false;
    // Short ID lists such as {0x0064} leave the remaining entries 0, and the id test keeps those
    // unused entries from matching a device ID of 0.
    for (uint16_t id : bridge.deviceIds)
        if (id && id == d.deviceId) return true;
    return false;
}

// The power-on byte of a configuration register, as the preset lists it (0 when it lists none).
uint8_t PowerOnByte(const PciFunctionDescription& d, uint32_t reg) {
    uint8_t value = 0;
    // Registers later in the list that cover the same byte override earlier ones.
    for (uint32_t i = 0; i < d.registerCount; ++i) {
        const PciRegister& r = d.registers[i];
        // Example: a 4-byte register at 0x20 holding 0x0000E001, asked for 0x21, shifts by 8 and
        // yields 0xE0.
        if (reg >= r.offset && reg < uint32_t(r.offset) + r.size)
            value = uint8_t(r.value >> (8 * (reg - r.offset)));
    }
    return value;
}

uint16_t PowerOnWord(const PciFunctionDescription& d, uint8_t reg) {
    // Little-endian: the byte at reg is the low half and the byte at reg + 1 is the high half.
    return uint16_t(PowerOnByte(d, reg) | PowerOnByte(d, reg + 1u) << 8);
}

// Turns the void* passed with it by SetClock back into the machine and reads its millisecond
// count.
uint32_t BoardClock(void* machine) { return static_cast<Machine*>(machine)->Millis(); }

}  // namespace

void BuildSmbusHost(Machine& machine, const Preset& preset) {
    machine.Smbus().SetClock(BoardClock, &machine);
    for (const SouthBridge& bridge : kSouthBridges) {
        for (uint32_t i = 0; i < preset.pciCount; ++i) {
            const PciFunctionDescription& d = preset.pci[i];
            if (!Matches(bridge, d)) continue;
            // Example: a power-on word of 0xE001 gives base 0xE000. A baseRegister of 0 selects
            // the row's fixedBase instead.
            uint16_t base = bridge.baseRegister ? PowerOnWord(d, bridge.baseRegister) & 0xFFFE
                                                : bridge.fixedBase;
            SmbusHostController* host = machine.Adopt(bridge.make(machine.Smbus()));
            // If the machine does not adopt the controller, nothing is mapped.
            if (!host) return;
            // The base is set before mapping, so ReadPort's port minus base offset is right from
            // the first access.
            host->SetBase(base);
            machine.MapPorts(base, host->PortCount(), host);
            return;
        }
    }
}

}  // namespace board
