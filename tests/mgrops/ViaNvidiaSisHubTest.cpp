// The VIA, nVidia and SiS hubs on the in-process board: which identity each leaf accepts and
// whether it marks an Athlon platform, the memory clock from each hub's clock registers (bytes at
// odd offsets read as the low byte of a word, as the driver reads them), which registers each
// leaf reads, what the SiS 651 asks of the clock generator, and the board's presets with their
// hubs.
#include <gtest/gtest.h>
#include <stdint.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HubBoard.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/hub/Intel845MchIo.h"
#include "hardware/hub/Sis648Io.h"
#include "hardware/hub/Sis650Io.h"
#include "hardware/hub/Sis651Io.h"
#include "hardware/hub/Sis740Io.h"
#include "hardware/hub/VIAKM266Io.h"
#include "hardware/hub/VIAKM400Io.h"
#include "hardware/hub/VIAKT600_333_400_266Io.h"
#include "hardware/hub/VIAP4M266Io.h"
#include "hardware/hub/VIAP4X266EIo.h"
#include "hardware/hub/VIAP4X400EIo.h"
#include "hardware/hub/nVidiaC18Io.h"
#include "hardware/manager/MSupport.h"

namespace {

enum Leaf { KT, P4X266E, P4M266, KM266, P4X400, KM400, NV, S650, S651, S740, S648, kLeaves };

struct LeafInfo {
    const char* name;
    uint16_t vendorId, deviceId;
    uint8_t revision;
    std::function<PciMchIo*()> make;
};

const LeafInfo kLeafInfo[kLeaves] = {
    {"VIA KT266(A)/333/400/600", 0x1106, 0x3189, 0, [] { return new VIAKT600_333_400_266Io; }},
    {"VIA P4X266E", 0x1106, 0x3128, 1, [] { return new VIAP4X266EIo; }},
    {"VIA P4M266(A)", 0x1106, 0x3148, 0, [] { return new VIAP4M266Io; }},
    {"VIA KM266", 0x1106, 0x3116, 0, [] { return new VIAKM266Io; }},
    {"VIA P4X400", 0x1106, 0x3168, 0, [] { return new VIAP4X400EIo; }},
    {"VIA KM400", 0x1106, 0x3205, 0, [] { return new VIAKM400Io; }},
    {"nVidia Crush 17/18", 0x10DE, 0x01E0, 0, [] { return new nVidiaC18Io; }},
    {"SiS 650", 0x1039, 0x0650, 0, [] { return new Sis650Io; }},
    {"SiS 651", 0x1039, 0x0651, 0, [] { return new Sis651Io; }},
    {"SiS 740", 0x1039, 0x0740, 0, [] { return new Sis740Io; }},
    {"SiS 648", 0x1039, 0x0648, 0, [] { return new Sis648Io; }},
};

std::unique_ptr<PciMchIo> Make(Leaf leaf) {
    return std::unique_ptr<PciMchIo>(kLeafInfo[leaf].make());
}

// The VIA clock registers: s into bits 7:6 of 0x54, d into bits 7:6 of 0x69, b7 into bit 7 of
// 0x67. Their neighbours hold bits a hub must not take for them: a word read at 0x67 or 0x69 is
// the byte there and the next one.
std::vector<board::PciRegister> Via(unsigned s, unsigned d, bool b7 = false, uint8_t more = 0) {
    return {{0x54, 1, s << 6}, {0x55, 1, 0xC0},          {0x67, 1, b7 ? 0x80u : 0u},
            {0x68, 1, 0xC0},   {0x69, 1, d << 6 | more}, {0x6A, 1, 0xC0}};
}
// The nVidia ratio word at 0:0.3, and the SiS 648's at 0x76, with a noisy high byte.
std::vector<board::PciRegister> Word70(uint8_t w) { return {{0x70, 2, 0xFF00u | w}}; }
std::vector<board::PciRegister> Word76(uint8_t w) { return {{0x76, 2, 0xFF00u | w}}; }

// The leaf's hub at 0:0.0 with these registers (the nVidia's at 0:0.3).
void LoadHub(HubBoard& board, Leaf leaf, const std::vector<board::PciRegister>& registers) {
    const LeafInfo& info = kLeafInfo[leaf];
    if (leaf == NV) {
        board.Load({{0, info.vendorId, info.deviceId, info.revision, {}},
                    {3, info.vendorId, 0x01EB, 0, registers}});
    } else {
        board.Load({{0, info.vendorId, info.deviceId, info.revision, registers}});
    }
}

// A clock generator that knows only its two defaults, and the order it was asked for them.
class DefaultsClockGen : public I2cClockGenIo {
public:
    DefaultsClockGen(double cpu, double memory) : cpu_(cpu), memory_(memory) {}
    std::string asked;

    int GetCpuDivider() override { return 2; }
    int GetAgpDivider() override { return 3; }
    int GetPciDivider() override { return 6; }
    int GetM() override { return 0; }
    int GetN() override { return 0; }
    bool Detect() override { return true; }
    void SetWatchdogTimer(unsigned) override {}
    void EnableWatchdog(bool) override {}
    double GetDefaultCpuClock() override {
        asked += "cpu ";
        return cpu_;
    }
    void SetCpuClock(double) override {}
    double GetCpuClock() override { return 0.0; }
    double GetAgpClock(double) override { return 0.0; }
    double GetPciClock(double) override { return 0.0; }
    double GetDefaultMemClock() override {
        asked += "memory ";
        return memory_;
    }
    double GetHighestCpuClock() override { return 0.0; }

private:
    double cpu_, memory_;
};

// The manager's detection on the board as loaded: the hub's name ("" for none) and its flag.
std::string Detected(bool& athlon) {
    Support.DetectMch();
    std::string name = Support.Mch ? Support.Mch->GetName().c_str() : "";
    athlon = Support.Mch && Support.Mch->IsAthlonChipset();
    delete Support.Mch;
    Support.Mch = nullptr;
    return name;
}

TEST(ViaNvidiaSisHubs, EachLeafAcceptsItsOwnIdentity) {
    struct Case {
        uint16_t vendorId, deviceId;
        uint8_t revision;
        const char* accepted;
        bool athlon;
    };
    const Case cases[] = {
        {0x1106, 0x3099, 0x00, "VIA KT266(A)/333/400/600", true},
        {0x1106, 0x3189, 0x80, "VIA KT266(A)/333/400/600", true},
        {0x1106, 0x3128, 0x01, "VIA P4X266E", false},
        {0x1106, 0x3128, 0x00, "", false},  // another revision of the device: no hub at all
        {0x1106, 0x3128, 0x02, "", false},
        {0x1106, 0x3148, 0x00, "VIA P4M266(A)", false},
        {0x1106, 0x3116, 0x00, "VIA KM266", true},
        {0x1106, 0x3168, 0x00, "VIA P4X400", false},
        {0x1106, 0x3205, 0x00, "VIA KM400", true},
        {0x10DE, 0x01E0, 0xC1, "nVidia Crush 17/18", true},
        {0x1039, 0x0650, 0x00, "SiS 650", false},
        {0x1039, 0x0651, 0x00, "SiS 651", false},
        {0x1039, 0x0740, 0x00, "SiS 740", true},
        {0x1039, 0x0648, 0x00, "SiS 648", false},
        {0x1106, 0x3177, 0x00, "", false},  // a south bridge's id
        {0x10DE, 0x0064, 0x00, "", false},
        {0x1039, 0x0008, 0x00, "", false},
        {0x1039, 0x3189, 0x00, "", false},  // a VIA id under another vendor
        {0x1106, 0x0648, 0x00, "", false},
    };
    HubBoard board;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.vendorId << ":" << c.deviceId << " rev " << int(c.revision));
        board.Load({{0, c.vendorId, c.deviceId, c.revision, {}}});
        bool athlon = false;
        EXPECT_EQ(Detected(athlon), c.accepted);
        EXPECT_EQ(athlon, c.athlon);
        int accepting = 0;  // no two leaves take the same hub
        for (int leaf = 0; leaf < kLeaves; ++leaf) accepting += Make(Leaf(leaf))->Detect();
        EXPECT_EQ(accepting, *c.accepted ? 1 : 0);
    }
}

TEST(ViaNvidiaSisHubs, MemoryClockFromTheHubRegisters) {
    struct Case {
        Leaf leaf;
        std::vector<board::PciRegister> registers;
        double fsb, mem;
    };
    const Case cases[] = {
        // Key 7: 200/133 on the KT only.
        {KT, Via(1, 3), 133.3, 200.5},
        {P4X400, Via(1, 3), 133.3, 133.3},
        {KM400, Via(1, 3), 133.3, 133.3},
        // Keys 8 and 12 on the KT follow bit 7 of 0x67; the other two do not read it.
        {KT, Via(2, 0, true), 200.0, 166.0},
        {KT, Via(2, 0, false), 200.0, 200.0},
        {KT, Via(3, 0, true), 166.6, 133.5},
        {KT, Via(3, 0, false), 166.6, 166.6},
        {P4X400, Via(3, 0, true), 166.6, 166.6},
        {KM400, Via(2, 0, true), 200.0, 200.0},
        // Key 15: DDR333 from a 166 MHz FSB on the KM400 alone; key 13: 200/166 on the KT alone.
        {KM400, Via(3, 3), 166.6, 133.5},
        {KT, Via(3, 3), 166.6, 166.6},
        {P4X400, Via(3, 3), 166.6, 166.6},
        {KT, Via(3, 1), 166.6, 200.7},
        {P4X400, Via(3, 1), 166.6, 166.6},
        {KM400, Via(3, 1), 166.6, 166.6},
        // The DDR266 rule: bit 6 of 0x69 alone counts (bit 7 set is d = 2, no ratio).
        {P4X266E, Via(0, 1), 100.0, 133.0},
        {P4X266E, Via(0, 2), 100.0, 100.0},
        {KM266, Via(0, 1), 100.0, 133.0},
        {KM266, Via(3, 0), 100.0, 100.0},
        {P4M266, Via(2, 1), 100.0, 100.0},  // 0x54 bit 7 set: the FSB clock, 0x69 unread
        {P4M266, Via(1, 1), 100.0, 133.0},
        {P4M266, Via(0, 0), 100.0, 100.0},
        // nVidia: bits 7:4 over bits 3:0 of the word at 0:0.3 0x70.
        {NV, Word70(0x54), 133.3, 166.6},
        {NV, Word70(0x43), 166.6, 222.1},
        {NV, Word70(0x65), 166.7, 200.0},
        {NV, Word70(0x50), 133.3, 0.0},  // D = 0 names no ratio
        {NV, Word70(0x00), 133.3, 0.0},
        // SiS 648 by bits 5:2 of the word at 0x76.
        {S648, Word76(1 << 2), 133.3, 266.6},
        {S648, Word76(2 << 2), 133.3, 200.0},
        {S648, Word76(3 << 2), 133.3, 120.0},
        {S648, Word76(4 << 2), 133.3, 177.7},
        {S648, Word76(5 << 2), 133.3, 222.2},
        {S648, Word76(6 << 2), 133.3, 166.6},
        {S648, Word76(7 << 2), 133.3, 160.0},
        {S648, Word76(8 << 2), 133.3, 133.3},  // bit 5 alone
        {S648, Word76(15 << 2 | 3), 133.3, 133.3},
        {S648, Word76(0x03), 133.3, 133.3},  // bits 1:0 are no part of the key
        {S650, {}, 133.3, 133.3},
        {S740, Via(1, 1), 133.3, 0.0},  // the memory clock it cannot tell
        // A failed read gives 0 and k = 0: the FSB clock.
        {KT, {}, 133.3, 133.3},
        {S648, {}, 133.3, 133.3},
        // fsb 0.
        {KT, Via(1, 1), 0.0, 0.0},
        {P4X266E, Via(0, 1), 0.0, 0.0},
        {P4M266, Via(0, 1), 0.0, 0.0},
        {KM266, Via(0, 1), 0.0, 0.0},
        {P4X400, Via(1, 1), 0.0, 0.0},
        {KM400, Via(3, 3), 0.0, 0.0},
        {NV, Word70(0x54), 0.0, 0.0},
        {S650, {}, 0.0, 0.0},
        {S648, Word76(6 << 2), 0.0, 0.0},
    };
    HubBoard board;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kLeafInfo[c.leaf].name << " at " << c.fsb);
        LoadHub(board, c.leaf, c.registers);
        EXPECT_EQ(Make(c.leaf)->GetMemClock(c.fsb), c.mem);
    }
}

// Every row of the three key tables at one FSB clock, where no ratio lands on a half.
TEST(ViaNvidiaSisHubs, EveryRowOfTheRatioKey) {
    const double kFsb = 140.0;
    struct Row {
        double kt, ktWithB7, p4x400, km400;
    };
    const Row rows[16] = {
        {140.0, 140.0, 140.0, 140.0},  // 0: fsb
        {186.2, 186.2, 186.2, 186.2},  // 1: 133/100
        {280.0, 280.0, 280.0, 280.0},  // 2: 200/100
        {232.4, 232.4, 232.4, 232.4},  // 3: 166/100
        {140.0, 140.0, 140.0, 140.0},  // 4
        {174.7, 174.7, 174.7, 174.7},  // 5: 166/133
        {210.5, 210.5, 210.5, 210.5},  // 6: 200/133
        {210.5, 210.5, 140.0, 140.0},  // 7
        {140.0, 116.2, 140.0, 140.0},  // 8: 200/200, 166/200
        {140.0, 140.0, 140.0, 140.0},  // 9
        {93.1, 93.1, 140.0, 140.0},    // 10: 133/200
        {140.0, 140.0, 140.0, 112.2},  // 11: 133/166
        {140.0, 112.2, 140.0, 140.0},  // 12: 166/166, 133/166
        {168.7, 168.7, 140.0, 140.0},  // 13: 200/166
        {140.0, 140.0, 140.0, 140.0},  // 14
        {140.0, 140.0, 140.0, 112.2},  // 15
    };
    HubBoard board;
    for (unsigned k = 0; k < 16; ++k) {
        SCOPED_TRACE("k = " + std::to_string(k));
        for (bool b7 : {false, true}) {
            LoadHub(board, KT, Via(k >> 2, k & 3, b7));
            EXPECT_EQ(Make(KT)->GetMemClock(kFsb), b7 ? rows[k].ktWithB7 : rows[k].kt);
            LoadHub(board, P4X400, Via(k >> 2, k & 3, b7));
            EXPECT_EQ(Make(P4X400)->GetMemClock(kFsb), rows[k].p4x400);
            LoadHub(board, KM400, Via(k >> 2, k & 3, b7));
            EXPECT_EQ(Make(KM400)->GetMemClock(kFsb), rows[k].km400);
        }
    }
}

// The same ratio at the same FSB clock rounds one way where the product is stored as a double
// (the VIA hubs, the SiS 648) and the other way where it stays extended (the Intel and nVidia
// hubs): 115 × 133 / 100 and 106.6 × 5 / 4 lie a hair below their halves.
TEST(ViaNvidiaSisHubs, StoredAsADoubleOrKeptExtended) {
    HubBoard board;
    LoadHub(board, KT, Via(0, 1));
    EXPECT_EQ(Make(KT)->GetMemClock(115.0), 152.9);
    LoadHub(board, P4X266E, Via(0, 1));
    EXPECT_EQ(Make(P4X266E)->GetMemClock(115.0), 152.9);
    board.Load({0x8086, 0x1A30, 0x03, 0, 0}, 0x0800);  // an 845 at 133/100
    EXPECT_EQ(Intel845MchIo().GetMemClock(115.0), 153.0);

    LoadHub(board, S648, Word76(6 << 2));
    EXPECT_EQ(Make(S648)->GetMemClock(106.6), 133.3);
    LoadHub(board, NV, Word70(0x54));
    EXPECT_EQ(Make(NV)->GetMemClock(106.6), 133.2);
}

// The registers each leaf reads for one memory clock, off the board's log.
TEST(ViaNvidiaSisHubs, EachLeafReadsOnlyItsOwnRegisters) {
    typedef std::vector<std::string> Reads;
    struct Case {
        Leaf leaf;
        std::vector<board::PciRegister> registers;
        Reads reads;
    };
    const Case cases[] = {
        {KT, Via(1, 1), {"0:54", "0:69"}},
        {KT, Via(2, 0), {"0:54", "0:69", "0:67"}},  // rows 8 and 12 ask for bit 7 of 0x67
        {KT, Via(3, 0), {"0:54", "0:69", "0:67"}},
        {P4X400, Via(2, 0), {"0:54", "0:69"}},
        {KM400, Via(3, 0), {"0:54", "0:69"}},
        {P4X266E, Via(0, 1), {"0:69"}},
        {KM266, Via(0, 1), {"0:69"}},
        {P4M266, Via(2, 1), {"0:54"}},
        {P4M266, Via(1, 1), {"0:54", "0:69"}},
        {NV, Word70(0x54), {"3:70"}},
        {S648, Word76(4), {"0:76"}},
        {S650, {}, {}},
        {S740, {}, {}},
    };
    HubBoard board;
    for (const Case& c : cases) {
        SCOPED_TRACE(kLeafInfo[c.leaf].name);
        LoadHub(board, c.leaf, c.registers);
        std::unique_ptr<PciMchIo> hub = Make(c.leaf);
        board.ClearReads();
        hub->GetMemClock(133.3);
        EXPECT_EQ(board.ConfigReads(), c.reads);
    }
}

// The SiS 651 keeps the clock generator's proportion of default memory to default CPU clock,
// asking for the memory clock first; without one it knows no memory clock.
TEST(ViaNvidiaSisHubs, Sis651FollowsTheClockGenerator) {
    struct Case {
        double cpu, memory, fsb, mem;
    };
    const Case cases[] = {
        {133.3, 166.0, 140.0, 174.3}, {133.3, 166.0, 133.3, 166.0}, {200.0, 133.0, 200.0, 133.0},
        {100.0, 166.0, 97.0, 161.0},  {133.3, 0.0, 140.0, 0.0},     {0.0, 166.0, 140.0, 0.0},
    };
    HubBoard board;
    LoadHub(board, S651, {});
    Sis651Io hub;
    ASSERT_EQ(Support.ClockGen, nullptr);
    EXPECT_EQ(hub.GetMemClock(133.3), 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory << "/" << c.cpu << " at " << c.fsb);
        DefaultsClockGen clockGen(c.cpu, c.memory);
        Support.ClockGen = &clockGen;
        board.ClearReads();
        EXPECT_EQ(hub.GetMemClock(c.fsb), c.mem);
        Support.ClockGen = nullptr;
        EXPECT_EQ(clockGen.asked, "memory cpu ");
        EXPECT_TRUE(board.ConfigReads().empty());  // no register of the hub
    }
}

// The boards carry their hubs: the manager's detection finds each, and its memory clock at the
// board's FSB clock is the DDR speed the preset's registers select.
TEST(ViaNvidiaSisHubs, PresetsCarryTheirHubs) {
    struct Case {
        const char* preset;
        const char* hub;
        bool athlon;
        double fsb, mem;
    };
    const Case cases[] = {
        {"pvx-p4x400", "VIA P4X400", false, 133.3, 166.4},
        {"pxe-p4x266e", "VIA P4X266E", false, 100.0, 133.0},
        {"kwr-nforce2", "nVidia Crush 17/18", true, 166.7, 200.0},
        {"qsf-sis648", "SiS 648", false, 133.6, 167.0},
        {"cjw-865pe", "Intel 865PE MCH", false, 200.0, 200.0},
        {"k7v-kt400", "VIA KT266(A)/333/400/600", true, 133.3, 166.4},
        {"kwr-sis740", "SiS 740", true, 133.3, 0.0},
        {"jpx-sis650", "SiS 650", false, 133.6, 133.6},
        {"kqx-sis651", "SiS 651", false, 133.3, 0.0},  // no clock generator asked here
        {"nka-nforce2", "nVidia Crush 17/18", true, 166.7, 200.0},
    };
    HubBoard board;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        board.LoadBoard(c.preset);
        bool athlon = false;
        EXPECT_EQ(Detected(athlon), c.hub);
        EXPECT_EQ(athlon, c.athlon);
        Support.DetectMch();
        ASSERT_NE(Support.Mch, nullptr);
        EXPECT_EQ(Support.Mch->GetMemClock(c.fsb), c.mem);
        delete Support.Mch;
        Support.Mch = nullptr;
    }
}

}  // namespace
