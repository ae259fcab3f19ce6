#pragma once
// The utility's GPIO voltage controllers on the in-process board: a preset whose south-bridge pins
// shift its voltages, the board's section of a settings file of the fixture's own, the manager's
// fields as its start-up leaves them before the voltage controllers are searched (driver path,
// board model, the hardware monitor found), and the traffic on the wire read off the board's
// access log.
#include <stdint.h>
#include <string>
#include <vector>

#include "board/Machine.h"
#include "board/voltage/SouthBridgeGpio.h"
#include "mgrops/ScratchFolder.h"
#include "support/InProcessBoard.h"

// The section most users of these boards have: both controls on, the core steps +10, +5, +3 and
// +0 percent, the DIMM steps 2.5 V to 2.8 V.
struct GpioSection {
    const char* vcore = "1";
    const char* vdimm = "1";
    const char* vcoreList = "10,5,3,0";
    const char* vdimmList = "2.5,2.6,2.7,2.8";
};

class GpioBoard {
public:
    // boardModel names the section; the section is written and the monitor detected before any
    // controller is built.
    GpioBoard(const char* preset, const char* boardModel, GpioSection section = GpioSection());
    ~GpioBoard();
    GpioBoard(const GpioBoard&) = delete;
    GpioBoard& operator=(const GpioBoard&) = delete;

    InProcessBoard& Board() { return board_; }
    board::Machine& Machine() { return board_.Machine(); }
    board::SouthBridgeGpio& Block();
    // A key of the board's section; a null value deletes it.
    void Setting(const char* key, const char* value);

    // Since the last clear, in order: block bytes by their offset from the block's base, "r4B",
    // "w4F:20"; configuration words read, "cfg 17.0:88"; any other port outside the hardware
    // monitor's two, "in 0064", "out 0064:FE".
    std::vector<std::string> Traffic();
    // Only the writes of Traffic().
    std::vector<std::string> Writes();
    void ClearTraffic();
    // Driver requests with this control code since the last clear (monitor readings are
    // ReadIndexedByte requests).
    size_t Requests(uint32_t code);

    // A block byte written as the BIOS would, leaving the log clear.
    void Poke(uint8_t offset, uint8_t value);
    uint8_t Byte(uint8_t offset) { return Block().Register(offset); }
    // The configuration word that holds the GPIO base, rewritten as the BIOS would.
    void MoveBase(uint8_t device, uint8_t function, uint8_t reg, uint16_t base);
    // The monitor's reading of the core, in mV, as `boardctl show` has it.
    int32_t MonitorCoreMv();

private:
    ScratchFolder scratch_;
    InProcessBoard board_;
    std::string section_;
};
