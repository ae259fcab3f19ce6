#pragma once
// A mainboard as data: what the machine is built from. One file per board in board/presets/,
// listed in the table of board/presets/Presets.cpp. Fields are added at the end of each struct;
// presets use designated initialisers, so a field a preset does not name is zero.
#include <stdint.h>

namespace board {

namespace PciClass {  // class << 16 | subclass << 8 | programming interface
const uint32_t kHostBridge = 0x060000;
const uint32_t kMemoryController = 0x050000;
const uint32_t kIsaBridge = 0x060100;
const uint32_t kSmbus = 0x0C0500;
}  // namespace PciClass

// A power-on value in a configuration space, little-endian, size 1, 2 or 4.
struct PciRegister {
    uint8_t offset;
    uint8_t size;
    uint32_t value;
};

struct PciFunctionDescription {
    uint8_t bus, device, function;
    uint16_t vendorId, deviceId;
    uint8_t revision;
    uint32_t classCode;  // class << 16 | subclass << 8 | programming interface
    const PciRegister* registers;
    uint32_t registerCount;
};

// What a board feeds the hardware monitor of its Super I/O chip, in physical units: temperatures
// in thousandths of a degree Celsius, fan speeds in revolutions per minute with the divisor codes
// the BIOS programs into the chip (0: /1, 1: /2, ... 7: /128; the ITE chips' fan 3 knows only
// 1: /2 and 3: /8), supply rails in millivolts. Where a voltage controller (jumper-free or GPIO
// pins) sets the core, its output reaches the first core input from power-on on.
enum MonitorRail : uint8_t {
    RailVCoreA,
    RailVCoreB,
    RailV33,
    RailV5,
    RailV12,
    RailVN12,
    RailVN5,
    RailVBat,
    Rail5VSB,
    kMonitorRails,
};

struct MonitorInputs {
    int32_t tempMilliC[3];
    uint32_t fanRpm[3];
    uint8_t fanDivisor[3];
    int32_t railMilliV[kMonitorRails];
    // The 3.3 V rail reaches its input through a 10k/10k divider (some boards with an ITE chip).
    bool v33Halved;
};

// A general-purpose pin of the south bridge: the byte of its GPIO block that shows the pin's level,
// and the bit.
struct GpioPin {
    uint8_t offset;
    uint8_t bit;
};

// Pins of the south bridge wired to the select inputs of the core and DIMM regulators, two for
// each (the first carries bit 0 of the 2-bit select). Each select sets the voltage its table
// entry gives, in mV; the core voltage is the one the hardware monitor's core input sees. The
// straps are the selects the pins hold at power-on.
struct GpioVoltageWiring {
    GpioPin corePins[2];
    GpioPin dimmPins[2];
    uint16_t coreMv[4];
    uint16_t dimmMv[4];
    uint8_t coreStrap;
    uint8_t dimmStrap;
};

// A healthy board at rest: what a preset without inputs of its own feeds its monitor.
extern const MonitorInputs kTypicalMonitorInputs;

struct Preset {
    const char* name;         // what `boardctl board NAME` takes
    const char* description;  // one line for people
    const char* biosId;       // the identification string at 0xFE0C1
    const PciFunctionDescription* pci;
    uint32_t pciCount;
    // The clock generator at SMBus 0xD2: its model ("ICS950218", ...; 0: none) and the
    // frequency-select straps (FS4:0) it latches at power-on.
    const char* clockChip;
    uint8_t clockStrap;
    // The highest CPU clock, in kHz, at which the board's processor runs stably (0: no limit).
    uint32_t stableCpuKHz;
    // The Super I/O chip whose hardware monitor answers at ports 0x295/0x296: its model
    // ("W83627HF", "W83697HF", "IT8712F", "IT8705F", "IT8722F"; 0: none), and what the board
    // feeds its sensors (0: kTypicalMonitorInputs).
    const char* superIo;
    const MonitorInputs* monitorInputs;
    // The jumper-free voltage controller at SMBus 0x9C: its model ("ATXP3", "ATXP1"; 0: none),
    // the core voltage the processor's VID pins ask for, in mV, and the controller's VID program
    // register as the board straps it (0, or 10 on the nForce2 boards).
    const char* voltageChip;
    uint16_t processorMv;
    uint8_t voltageVidRegister;
    // The south bridge's GPIO pins that shift the voltages (0: none are wired); the block's I/O
    // base is the south bridge's own configuration register, listed among its power-on values.
    const GpioVoltageWiring* gpioVoltage;
    // The board's own watchdog at I/O ports 0x104A and 0x104B (the SiS Pentium 4 boards, whose
    // clock generators carry none).
    bool watchdogPorts;
    // The section of qvpanel.ini that the board's users keep, its heading (the board model the
    // utility derives from biosId) first, one line each (0: none): what the utility shows or uses
    // only when the file asks for it (the monitor's temperatures and fans, the voltage shift
    // through GPIO pins) and the names of the monitor's rows. Boards of one model share it: a
    // settings file holds one section of each model.
    const char* settings;
};

const Preset& DefaultPreset();               // the embedded default board
const Preset* FindPreset(const char* name);  // 0 for an unknown name; exact, case-sensitive
uint32_t PresetCount();
const Preset& PresetAt(uint32_t index);  // 0 is the default

}  // namespace board
