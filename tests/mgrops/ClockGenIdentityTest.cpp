// Who each clock generator takes itself for: its Detect on a chip whose bytes the row sets, on a
// board whose south bridge (the SMBus host kind), hub platform and board model the row chooses.
// One row per rule and per edge of it; a chip model that is added gets its rows here. A chip
// that does not take itself for present writes nothing into the chip, and the semaphore is free
// afterwards either way.
#include <string.h>

#include <initializer_list>
#include <sstream>
#include <utility>
#include <vector>

#include "ClockGenBoard.h"
#include "hardware/clockgen/CYPCY28323Io.h"
#include "hardware/clockgen/CYPCY28325Io.h"
#include "hardware/clockgen/CYPCY28341Io.h"
#include "hardware/clockgen/CYPCY28349Io.h"
#include "hardware/clockgen/CYPCY28405Io.h"
#include "hardware/clockgen/CYPW312Io.h"
#include "hardware/clockgen/ICS950218Io.h"
#include "hardware/clockgen/ICS950905Io.h"
#include "hardware/clockgen/ICS950910Io.h"
#include "hardware/clockgen/ICS94228Io.h"
#include "hardware/clockgen/ICS9428Io.h"
#include "hardware/clockgen/ICS952001Io.h"
#include "hardware/clockgen/ICS952005Io.h"
#include "hardware/hub/PciMchIo.h"
#include "hardware/manager/MSupport.h"

namespace {

template <class Chip>
I2cClockGenIo* Make() {
    return new Chip;
}

// The hub the manager found: the board's Intel 865PE, one of an Athlon platform, or none.
enum Hub { IntelHub, AthlonHub, NoHub };

class AthlonStandIn : public PciMchIo {
public:
    AthlonStandIn() : PciMchIo("athlon stand-in", "", true) {}
    bool Detect() override { return true; }
    double GetMemClock(double) override { return 0.0; }
};

struct IdentityRow {
    I2cClockGenIo* (*make)();
    const char* bridge;  // a south bridge of kSouthBridges by name
    Hub hub;
    const char* boardModel;
    std::vector<std::pair<uint8_t, uint8_t>> bytes;  // chip byte, value; the others read 0
    bool detected;
    const char* writes;  // Detect's write transactions as the board's traffic shows them
};

const char kCount17[] = "wb08/1:17";  // the block-read byte count set by the ICS chips

const IdentityRow kRows[] = {
    // ICS950218: byte 7 = 0x28, an Intel hub, an ICH host.
    {Make<ICS950218Io>, "ICH4", IntelHub, "", {{7, 0x28}}, true, kCount17},
    {Make<ICS950218Io>, "ICH2", IntelHub, "", {{7, 0x28}, {6, 0x55}}, true, kCount17},
    {Make<ICS950218Io>, "ICH4", IntelHub, "", {{7, 0x29}}, false, ""},
    {Make<ICS950218Io>, "ICH4", IntelHub, "", {{6, 0x28}}, false, ""},
    {Make<ICS950218Io>, "VT8235", IntelHub, "", {{7, 0x28}}, false, ""},
    {Make<ICS950218Io>, "ICH4", AthlonHub, "", {{7, 0x28}}, false, ""},
    {Make<ICS950218Io>, "ICH4", NoHub, "", {{7, 0x28}}, false, ""},
    // ICS950905: byte 7 = 0xFF and byte 8 not 8, an Intel hub, a VIA host.
    {Make<ICS950905Io>, "VT8233A", IntelHub, "", {{7, 0xFF}}, true, kCount17},
    {Make<ICS950905Io>, "VT8235", IntelHub, "", {{7, 0xFF}, {8, 0x17}}, true, kCount17},
    {Make<ICS950905Io>, "VT8235", IntelHub, "", {{7, 0xFF}, {8, 0x08}}, false, ""},
    {Make<ICS950905Io>, "VT8235", IntelHub, "", {{7, 0xFE}}, false, ""},
    {Make<ICS950905Io>, "ICH5", IntelHub, "", {{7, 0xFF}}, false, ""},
    {Make<ICS950905Io>, "VT8235", AthlonHub, "", {{7, 0xFF}}, false, ""},
    // ICS950910: byte 6 = 1 or byte 7 = 0x10, each whatever the other holds.
    {Make<ICS950910Io>, "VT8235", IntelHub, "", {{6, 0x01}}, true, kCount17},
    {Make<ICS950910Io>, "VT8237", IntelHub, "", {{6, 0x01}, {7, 0x55}}, true, kCount17},
    {Make<ICS950910Io>, "VT8235", IntelHub, "", {{7, 0x10}}, true, kCount17},
    {Make<ICS950910Io>, "VT8235", IntelHub, "", {{6, 0x55}, {7, 0x10}}, true, kCount17},
    {Make<ICS950910Io>, "VT8235", IntelHub, "", {{6, 0x02}, {7, 0x11}}, false, ""},
    {Make<ICS950910Io>, "VT8235", IntelHub, "", {{6, 0x11}, {7, 0x01}}, false, ""},
    {Make<ICS950910Io>, "ICH4", IntelHub, "", {{6, 0x01}}, false, ""},
    {Make<ICS950910Io>, "VT8235", AthlonHub, "", {{7, 0x10}}, false, ""},
    // ICS94228: byte 6 = 0x11 or byte 7 = 0x0C, an Athlon hub, a VIA host, any board model; it
    // writes nothing. The SiS host's block read writes its count into byte 8 first.
    {Make<ICS94228Io>, "VT8235", AthlonHub, "", {{6, 0x11}}, true, ""},
    {Make<ICS94228Io>, "VT8233A", AthlonHub, "KWR", {{7, 0x0C}}, true, ""},
    {Make<ICS94228Io>, "VT8237", AthlonHub, "", {{6, 0x11}, {7, 0x55}}, true, ""},
    {Make<ICS94228Io>, "VT8235", AthlonHub, "", {{6, 0x0C}, {7, 0x11}}, false, ""},
    {Make<ICS94228Io>, "VT8235", AthlonHub, "", {{6, 0x10}, {7, 0x0D}}, false, ""},
    {Make<ICS94228Io>, "VT8235", IntelHub, "", {{6, 0x11}}, false, ""},
    {Make<ICS94228Io>, "VT8235", NoHub, "", {{6, 0x11}}, false, ""},
    {Make<ICS94228Io>, "SiS962", AthlonHub, "", {{6, 0x11}}, false, "wb08/1:08"},
    {Make<ICS94228Io>, "ICH4", AthlonHub, "", {{7, 0x0C}}, false, ""},
    // ICS9428: no identity byte; exactly "KWR", an Athlon hub, the SiS host. A block read of the
    // count the chip reports (0 to the SiS host), then 0x17 into the byte count.
    {Make<ICS9428Io>, "SiS962", AthlonHub, "KWR", {}, true, "wb08/1:00 wb08/1:17"},
    {Make<ICS9428Io>, "SiS962", AthlonHub, "KWRX", {}, false, ""},
    {Make<ICS9428Io>, "SiS962", AthlonHub, "kwr", {}, false, ""},
    {Make<ICS9428Io>, "SiS962", IntelHub, "KWR", {}, false, ""},
    {Make<ICS9428Io>, "SiS962", NoHub, "KWR", {}, false, ""},
    {Make<ICS9428Io>, "VT8235", AthlonHub, "KWR", {}, false, ""},
    // ICS952005: no identity byte; exactly "JPX", an Intel hub, the SiS host; no transfer.
    {Make<ICS952005Io>, "SiS962", IntelHub, "JPX", {}, true, ""},
    {Make<ICS952005Io>, "SiS962", IntelHub, "JPXD", {}, false, ""},
    {Make<ICS952005Io>, "SiS962", IntelHub, "jpx", {}, false, ""},
    {Make<ICS952005Io>, "SiS962", AthlonHub, "JPX", {}, false, ""},
    {Make<ICS952005Io>, "ICH5", IntelHub, "JPX", {}, false, ""},
    // ICS952001: no identity byte; exactly "KQX", an Intel hub, the SiS host; byte 10 bit 7 set.
    {Make<ICS952001Io>, "SiS962", IntelHub, "KQX", {{10, 0x05}}, true, "wb08/1:01 wb0A/1:85"},
    {Make<ICS952001Io>, "SiS962", IntelHub, "KQXD", {}, false, ""},
    {Make<ICS952001Io>, "SiS962", IntelHub, "KQ", {}, false, ""},
    {Make<ICS952001Io>, "SiS962", AthlonHub, "KQX", {}, false, ""},
    {Make<ICS952001Io>, "VT8235", IntelHub, "KQX", {}, false, ""},
    // The Cypress chips read one identity byte in byte mode and write nothing either way.
    // W312-02: byte 8 = 0x08, an Athlon hub, a VIA host.
    {Make<CYPW312Io>, "VT8235", AthlonHub, "", {{8, 0x08}}, true, ""},
    {Make<CYPW312Io>, "VT8237", AthlonHub, "", {{8, 0x08}}, true, ""},
    {Make<CYPW312Io>, "VT8235", IntelHub, "", {{8, 0x08}}, false, ""},
    {Make<CYPW312Io>, "VT8235", NoHub, "", {{8, 0x08}}, false, ""},
    {Make<CYPW312Io>, "VT8235", AthlonHub, "", {{8, 0x18}}, false, ""},
    {Make<CYPW312Io>, "ICH4", AthlonHub, "", {{8, 0x08}}, false, ""},
    // CY28323 and CY28349 (the board model picks which is tried): byte 6 = 0x08, an Intel hub, an
    // ICH host.
    {Make<CYPCY28323Io>, "ICH2", IntelHub, "", {{6, 0x08}}, true, ""},
    {Make<CYPCY28323Io>, "ICH5", IntelHub, "", {{6, 0x08}}, true, ""},
    {Make<CYPCY28323Io>, "ICH5", AthlonHub, "", {{6, 0x08}}, false, ""},
    {Make<CYPCY28323Io>, "VT8233A", IntelHub, "", {{6, 0x08}}, false, ""},
    {Make<CYPCY28323Io>, "ICH5", IntelHub, "", {{8, 0x08}}, false, ""},
    {Make<CYPCY28323Io>, "SiS962", IntelHub, "", {{6, 0x08}}, false, ""},
    {Make<CYPCY28349Io>, "ICH4", IntelHub, "MVK4RZ", {{6, 0x08}}, true, ""},
    {Make<CYPCY28349Io>, "ICH4", AthlonHub, "MVK4RZ", {{6, 0x08}}, false, ""},
    {Make<CYPCY28349Io>, "VT8235", IntelHub, "HQL5J7", {{6, 0x08}}, false, ""},
    // CY28325: byte 8 = 0x08, an Intel-processor hub, a VIA host.
    {Make<CYPCY28325Io>, "VT8233A", IntelHub, "", {{8, 0x08}}, true, ""},
    {Make<CYPCY28325Io>, "VT8233A", AthlonHub, "", {{8, 0x08}}, false, ""},
    {Make<CYPCY28325Io>, "ICH2", IntelHub, "", {{8, 0x08}}, false, ""},
    {Make<CYPCY28325Io>, "VT8233A", IntelHub, "", {{6, 0x08}}, false, ""},
    // CY28405: byte 7 = 0x48, any hub, an ICH host.
    {Make<CYPCY28405Io>, "ICH5", IntelHub, "", {{7, 0x48}}, true, ""},
    {Make<CYPCY28405Io>, "ICH5", AthlonHub, "", {{7, 0x48}}, true, ""},
    {Make<CYPCY28405Io>, "ICH5", NoHub, "", {{7, 0x48}}, false, ""},
    {Make<CYPCY28405Io>, "ICH5", IntelHub, "", {{7, 0x47}}, false, ""},
    {Make<CYPCY28405Io>, "VT8235", IntelHub, "", {{7, 0x48}}, false, ""},
    {Make<CYPCY28405Io>, "SiS962", IntelHub, "", {{7, 0x48}}, false, ""},
    {Make<CYPCY28405Io>, "nForce2", IntelHub, "", {{7, 0x48}}, false, ""},
    // CY28341: byte 8 = 0x18, any hub, a VIA host.
    {Make<CYPCY28341Io>, "VT8235", IntelHub, "", {{8, 0x18}}, true, ""},
    {Make<CYPCY28341Io>, "VT8237", AthlonHub, "", {{8, 0x18}}, true, ""},
    {Make<CYPCY28341Io>, "VT8235", NoHub, "", {{8, 0x18}}, false, ""},
    {Make<CYPCY28341Io>, "VT8235", IntelHub, "", {{8, 0x08}}, false, ""},
    {Make<CYPCY28341Io>, "ICH4", IntelHub, "", {{8, 0x18}}, false, ""},
    {Make<CYPCY28341Io>, "SiS962", AthlonHub, "", {{8, 0x18}}, false, ""},
    {Make<CYPCY28341Io>, "nForce2", AthlonHub, "", {{8, 0x18}}, false, ""},
};

const SouthBridge* BridgeNamed(const char* name) {
    for (const SouthBridge& b : kSouthBridges)
        if (strcmp(b.name, name) == 0) return &b;
    return nullptr;
}

std::string Writes(const std::string& traffic) {
    std::istringstream in(traffic);
    std::string writes;
    for (std::string t; in >> t;)
        if (t[0] == 'w') writes += (writes.empty() ? "" : " ") + t;
    return writes;
}

std::string Describe(const IdentityRow& row) {
    std::ostringstream s;
    s << row.bridge
      << (row.hub == IntelHub    ? " intel"
          : row.hub == AthlonHub ? " athlon"
                                 : " -")
      << " '" << row.boardModel << "'";
    for (const auto& b : row.bytes) s << " [" << int(b.first) << "]=" << int(b.second);
    return s.str();
}

TEST(ClockGenIdentity, EachChipTakesItselfForPresentOnlyByItsRules) {
    for (const IdentityRow& row : kRows) {
        const SouthBridge* bridge = BridgeNamed(row.bridge);
        ASSERT_NE(bridge, nullptr) << row.bridge;
        ClockGenBoard board(bridge);
        for (const auto& b : row.bytes) board.Chip().SetRegister(b.first, b.second);
        PciMchIo* hub = Support.Mch;
        AthlonStandIn athlon;
        if (row.hub != IntelHub) Support.Mch = row.hub == AthlonHub ? &athlon : nullptr;
        Support.BoardModel = row.boardModel;

        I2cClockGenIo* chip = row.make();
        SCOPED_TRACE(std::string(chip->GetName().c_str()) + " " + Describe(row));
        board.ClearTraffic();
        EXPECT_EQ(chip->Detect(), row.detected);
        EXPECT_EQ(Writes(board.Traffic()), row.writes) << board.Traffic();
        EXPECT_TRUE(ClockGenBoard::SemaphoreFree());
        EXPECT_EQ(board.Chip().unguarded, 0u);
        delete chip;
        Support.Mch = hub;
    }
}

}  // namespace
