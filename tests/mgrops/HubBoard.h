#pragma once
// What the hub leaves are tested on: the in-process board with nothing but the hub's PCI
// functions, reached on the driver path (the manager's driver fields are set for the fixture's
// lifetime), and the configuration reads the hub made, read off the board's access log.
#include <stdint.h>
#include <string>
#include <vector>

#include "board/Machine.h"
#include "support/InProcessBoard.h"

struct HubIdentity {
    uint16_t vendorId, deviceId;
    uint8_t revision, e7, e8;
};

// One function of device 0 on bus 0.
struct HubFunction {
    uint8_t function;
    uint16_t vendorId, deviceId;
    uint8_t revision;
    std::vector<board::PciRegister> registers;
};

class HubBoard {
public:
    HubBoard();
    ~HubBoard();
    HubBoard(const HubBoard&) = delete;
    HubBoard& operator=(const HubBoard&) = delete;

    // An Intel hub: its capability bytes and the ratio word at 0xC6.
    void Load(const HubIdentity& id, uint16_t ratioWord = 0);
    void Load(const std::vector<HubFunction>& functions);
    void LoadWithoutHub();
    void LoadBoard(const char* preset);  // one of the board's presets, whole

    // The configuration registers read since the last load or clear, in order, as
    // "function:register" in hexadecimal ("0:54", "3:70").
    std::vector<std::string> ConfigReads();
    void ClearReads() { board_.Machine().Log().Clear(); }

private:
    void LoadPreset(const char* name);

    InProcessBoard board_;
    std::vector<HubFunction> functions_;
    std::vector<board::PciFunctionDescription> descriptions_;
    board::Preset preset_;
};
