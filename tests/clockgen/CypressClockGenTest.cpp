// The utility's Cypress clock generators through the wire: what they read from and write into the
// virtual chips, and the clocks those chips then truly make. Chips whose boards need hubs of
// another platform are driven here without their detection, on an Intel board's SMBus.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "IcsBoard.h"
#include "board/clockgen/ClockChips.h"
#include "hardware/clockgen/CYPCY28323Io.h"
#include "hardware/clockgen/CYPCY28325Io.h"
#include "hardware/clockgen/CYPCY28341Io.h"
#include "hardware/clockgen/CYPCY28349Io.h"
#include "hardware/clockgen/CYPCY28405Io.h"
#include "hardware/clockgen/CYPW312Io.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

double TrueMhz(uint32_t khz) { return khz / 1000.0; }

std::unique_ptr<I2cClockGenIo> NewChipClass(const std::string& model) {
    if (model == "W312") return std::unique_ptr<I2cClockGenIo>(new CYPW312Io);
    if (model == "CY28323") return std::unique_ptr<I2cClockGenIo>(new CYPCY28323Io);
    if (model == "CY28325") return std::unique_ptr<I2cClockGenIo>(new CYPCY28325Io);
    if (model == "CY28349") return std::unique_ptr<I2cClockGenIo>(new CYPCY28349Io);
    if (model == "CY28405") return std::unique_ptr<I2cClockGenIo>(new CYPCY28405Io);
    if (model == "CY28341") return std::unique_ptr<I2cClockGenIo>(new CYPCY28341Io);
    return nullptr;
}

// A chip of the model with those straps on an Intel board (ICH4), with the utility's class for it.
class OnBoard {
public:
    OnBoard(const char* model, int strap) : board_("hcy-845pe") {
        board_.PutChip(model, strap);
        board_.FindHub();
        gen_ = NewChipClass(model);
        board_.ClearTraffic();
    }
    IcsBoard& Board() { return board_; }
    board::ClockChip& Chip() { return board_.Chip(); }
    I2cClockGenIo& Gen() { return *gen_; }
    std::vector<uint8_t> Registers() {
        std::vector<uint8_t> r;
        for (uint8_t i = 0; i < 32; ++i) r.push_back(Chip().Register(i));
        return r;
    }
    bool Wrote() {
        for (const std::string& t : board_.Traffic())
            if (t[0] == 'w') return true;
        return false;
    }

private:
    IcsBoard board_;
    std::unique_ptr<I2cClockGenIo> gen_;
};

class CypressClockGen : public ::testing::Test {
protected:
    void SetUp() override { UsePrivateSettings(); }
};

// Each board's chip is found by its identity byte, read in byte mode; nothing is written. The
// board model decides between the CY28323 and the CY28349, the hub's platform between the W312
// and the CY28325: each pair shares its identity.
TEST_F(CypressClockGen, DetectionOnTheirBoards) {
    struct Case {
        const char* preset;
        const char* chip;  // put on the board; null: the preset's
        const char* name;
    };
    const Case cases[] = {
        {"hcy-845pe", nullptr, "CY28323"},   {"hcz-865pe", nullptr, "CY28405"},
        {"mvk-845pe", nullptr, "CY28349"},   {"pcy-p4x266e", nullptr, "CY28325"},
        {"pcz-p4x400", nullptr, "CY28341"},  {"acy-kt400", nullptr, "W312-02"},
        {"hcy-845pe", "CY28349", "CY28323"}, {"mvk-845pe", "CY28323", "CY28349"},
        {"pcz-p4x400", "W312", "CY28325"},   {"acy-kt400", "CY28325", "W312-02"},
        {"acy-kt400", "CY28341", "CY28341"}, {"hcz-865pe", "CY28405", "CY28405"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + (c.chip ? c.chip : ""));
        IcsBoard board(c.preset);
        if (c.chip) board.PutChip(c.chip, 29);
        board.FindHub();
        Support.BiosIdString = "";
        Support.ReadBiosIdString();
        Support.DeriveBoardModel();
        board.ClearTraffic();
        board.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        EXPECT_STREQ(Support.ClockGen->GetName().c_str(), c.name);
        EXPECT_STREQ(Support.ClockGen->GetDescription().c_str(),
                     "CYPRESS Programmable Timing ControlHub");
        std::vector<std::string> traffic = board.Traffic();
        ASSERT_FALSE(traffic.empty());
        for (const std::string& t : traffic) EXPECT_EQ(t[0], 'r') << t;
    }
    Support.BoardModel = "";
}

// The right identity without a hub, or behind a host no Cypress chip accepts (SiS, nForce2), or
// on the wrong platform: nothing is kept and no Cypress class writes. (The SiS host itself writes
// its count request into byte 8 before every block read, which the ICS candidates make.)
TEST_F(CypressClockGen, DetectionRefusesWhatDoesNotSuit) {
    struct Case {
        const char* preset;
        const char* chip;
        bool hub;
    };
    const Case cases[] = {
        {"hcz-865pe", "CY28405", false},  {"hcy-845pe", "CY28323", false},
        {"qsf-sis648", "CY28405", true},  {"qsf-sis648", "CY28323", true},
        {"kwr-nforce2", "CY28405", true}, {"pxe-p4x266e", "CY28405", true},
        {"pxe-p4x266e", "CY28323", true}, {"hcy-845pe", "CY28341", true},
        {"hcy-845pe", "CY28325", true},   {"hcy-845pe", "W312", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.chip);
        IcsBoard board(c.preset);
        board.PutChip(c.chip, 29);
        if (c.hub) board.FindHub();
        std::vector<uint8_t> before;
        for (uint8_t i = 0; i < 32; ++i) before.push_back(board.Chip().Register(i));
        board.ClearTraffic();
        board.FindClockGen();
        EXPECT_EQ(Support.ClockGen, nullptr);
        bool sis = std::string(c.preset) == "qsf-sis648";
        for (const std::string& t : board.Traffic()) {
            if (!(sis && t.compare(0, 4, "w08:") == 0)) {
                EXPECT_EQ(t[0], 'r') << t;
            }
        }
        for (uint8_t i = 0; i < 32; ++i) {
            if (!(sis && i == 8)) {
                EXPECT_EQ(board.Chip().Register(i), before[i]) << int(i);
            }
        }
    }
}

// The 48 MHz group: requested clock -> N and M in bytes 13 and 14 (bit 7 hands the PLL to them)
// -> the clock the chip then makes and the utility reads back. N is held at 255: 260 MHz would
// otherwise wrap to about 4 MHz. The write-back leaves every other byte as it was.
TEST_F(CypressClockGen, SetCpuClockOfThe48MhzGroup) {
    struct Case {
        const char* model;
        int strap;
        double mhz;
        uint8_t n, byte14;
        int byte10;  // -1: unchanged
        double readBack;
    };
    const Case cases[] = {
        {"CY28323", 31, 100.0, 0xC5, 0xDD, -1, 100.0},
        {"CY28323", 31, 129.0, 0xFF, 0xDD, -1, 129.0},
        {"CY28323", 31, 129.1, 0x7E, 0xAD, -1, 129.0},
        {"CY28323", 31, 133.0, 0x82, 0xAD, -1, 133.0},
        {"CY28323", 31, 200.0, 0xC5, 0xAD, -1, 200.0},
        {"CY28323", 31, 260.0, 0xFF, 0xAD, -1, 258.0},
        {"W312", 30, 100.0, 0xC5, 0xDD, -1, 100.0},
        {"W312", 30, 150.0, 0x93, 0xAD, -1, 150.0},
        {"CY28325", 29, 133.0, 0x82, 0xAD, -1, 133.0},
        {"CY28325", 29, 101.0, 0xC7, 0xDD, -1, 101.0},
        {"CY28349", 29, 100.0, 0x61, 0xAD, 0x10, 100.0},
        {"CY28349", 29, 120.0, 0x75, 0xAD, 0x10, 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.mhz));
        OnBoard on(c.model, c.strap);
        std::vector<uint8_t> before = on.Registers();
        on.Gen().SetCpuClock(c.mhz);
        EXPECT_EQ(on.Chip().Register(13), c.n);
        EXPECT_EQ(on.Chip().Register(14), c.byte14);
        EXPECT_EQ(on.Chip().Register(10), c.byte10 < 0 ? before[10] : c.byte10);
        std::vector<uint8_t> after = on.Registers();
        for (uint8_t i = 0; i < 32; ++i) {
            if (i != 10 && i != 13 && i != 14) {
                EXPECT_EQ(after[i], before[i]) << int(i);
            }
        }
        double read = on.Gen().GetCpuClock();
        EXPECT_EQ(read, c.readBack);
        EXPECT_NEAR(TrueMhz(on.Chip().CpuKHz()), read, 0.05);
        EXPECT_NEAR(on.Gen().GetAgpClock(read), TrueMhz(on.Chip().AgpKHz()), 0.1);
        EXPECT_NEAR(on.Gen().GetPciClock(read), TrueMhz(on.Chip().PciKHz()), 0.1);
    }
}

// The default of the 48 MHz group: the strapped table's entry, or the present clock once a clock
// change has handed the PLL to its bytes, as the nominal 100.0, 134.0 or 167.0; the CY28349's is
// its table's entry as it stands.
TEST_F(CypressClockGen, DefaultClockOfThe48MhzGroup) {
    struct Case {
        const char* model;
        int strap;
        double set;  // 0: none
        double mhz;
    };
    const Case cases[] = {
        {"CY28323", 18, 0, 167.0},     {"CY28323", 30, 0, 167.0},     {"CY28323", 31, 0, 134.0},
        {"CY28323", 28, 0, 100.0},     {"CY28323", 29, 0, 100.0},     {"W312", 16, 0, 100.0},
        {"W312", 29, 0, 167.0},        {"W312", 31, 0, 134.0},        {"CY28325", 26, 0, 134.0},
        {"CY28325", 24, 0, 100.0},     {"CY28323", 29, 150.0, 134.0}, {"CY28323", 29, 163.0, 167.0},
        {"CY28323", 31, 129.0, 100.0}, {"CY28325", 29, 130.0, 134.0}, {"W312", 30, 170.0, 167.0},
        {"CY28349", 24, 0, 166.8},     {"CY28349", 29, 0, 100.0},     {"CY28349", 28, 0, 166.6},
        {"CY28349", 29, 150.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " FS " + std::to_string(c.strap) + " set " +
                     std::to_string(c.set));
        OnBoard on(c.model, c.strap);
        if (c.set) on.Gen().SetCpuClock(c.set);
        on.Board().ClearTraffic();
        EXPECT_EQ(on.Gen().GetDefaultCpuClock(), c.mhz);
    }
    // The bytes each reads, in order: the select byte and byte 14, then the clock when it is set.
    const std::pair<const char*, std::vector<std::string>> orders[] = {
        {"W312", {"r85", "r8E"}},
        {"CY28323", {"r85", "r8E"}},
        {"CY28325", {"r8E", "r8F"}},
        {"CY28349", {"r80"}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.first);
        OnBoard on(order.first, 29);
        on.Gen().GetDefaultCpuClock();
        EXPECT_EQ(on.Board().Traffic(), order.second);
    }
}

// CY28405: N = 48 x f / reference + 1 with M 48, the reference that of the board's strapped band,
// on which the chip runs. The "+1" stays: 100.0 runs at 100.5, and a step down on a 48-MHz
// reference board can leave the clock where it was (199.0 from 200.0). Out of the band the chip
// still runs near where it is asked (99.0 on a 100 MHz board, 125.0 on a 133.6 MHz one), not at
// half or a third more. N is held at 511.
TEST_F(CypressClockGen, SetCpuClockOfTheCY28405) {
    struct Case {
        int strap;
        double mhz;
        uint8_t byte12, byte13;
        double readBack;
    };
    const Case cases[] = {
        {28, 100.0, 0x64, 0xB0, 100.5}, {29, 133.3, 0x64, 0x30, 133.3},
        {31, 166.7, 0x7D, 0xB0, 167.3}, {30, 99.0, 0x32, 0x30, 100.0},
        {28, 99.0, 0x63, 0xB0, 99.5},   {10, 125.0, 0x5E, 0x30, 125.3},
        {30, 201.0, 0x65, 0x30, 202.0}, {30, 199.0, 0x64, 0x30, 200.0},
        {30, 520.0, 0xFF, 0xB0, 511.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("FS " + std::to_string(c.strap) + " at " + std::to_string(c.mhz));
        OnBoard on("CY28405", c.strap);
        on.Board().Poke(10, 0x5A);
        on.Board().Poke(11, 0x7F);  // an armed watchdog stays armed
        on.Gen().SetCpuClock(c.mhz);
        EXPECT_EQ(on.Chip().Register(10), 0x00);
        EXPECT_EQ(on.Chip().Register(11), 0x7F);
        EXPECT_EQ(on.Chip().Register(12), c.byte12);
        EXPECT_EQ(on.Chip().Register(13), c.byte13);
        EXPECT_EQ(on.Chip().Register(14) & 0x01, 0x01);
        double read = on.Gen().GetCpuClock();
        EXPECT_EQ(read, c.readBack);
        EXPECT_NEAR(TrueMhz(on.Chip().CpuKHz()), read, 0.05);
        EXPECT_EQ(on.Gen().GetAgpClock(read), 66.7);
        EXPECT_EQ(on.Gen().GetPciClock(read), 33.3);
        EXPECT_NEAR(TrueMhz(on.Chip().AgpKHz()), 66.7, 0.05);
        EXPECT_NEAR(TrueMhz(on.Chip().PciKHz()), 33.3, 0.05);
    }
}

// The CY28405's default is its table's entry by byte 0, and its clock falls back to it in whole
// MHz while N or M is 0.
TEST_F(CypressClockGen, DefaultClockOfTheCY28405) {
    struct Case {
        int strap;
        double mhz;
    };
    const Case cases[] = {{28, 100.0}, {29, 133.3}, {31, 166.7}, {19, 170.0}, {8, 125.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strap);
        OnBoard on("CY28405", c.strap);
        EXPECT_EQ(on.Gen().GetDefaultCpuClock(), c.mhz);
        EXPECT_NEAR(on.Gen().GetCpuClock(), c.mhz, 0.1);  // the ROM's bytes agree
        on.Board().Poke(13, 0x80);                        // M 0
        EXPECT_EQ(on.Gen().GetCpuClock(), static_cast<int>(c.mhz));
    }
}

// CY28341: N = 48 x f / 96.016 to the nearest, with M 48: steps of about 2 MHz; N is held at 127.
TEST_F(CypressClockGen, SetCpuClockOfTheCY28341) {
    struct Case {
        double mhz;
        uint8_t n;
        double readBack;
    };
    const Case cases[] = {
        {100.0, 0x32, 100.0}, {101.0, 0x32, 100.0}, {102.0, 0x33, 102.0},
        {103.0, 0x33, 102.0}, {160.5, 0x50, 160.0}, {300.0, 0x7F, 254.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        OnBoard on("CY28341", 1);
        on.Gen().SetCpuClock(c.mhz);
        char n[8];
        snprintf(n, sizeof n, "w87:%02X", c.n);
        EXPECT_EQ(on.Board().Traffic(), (std::vector<std::string>{n, "w89:61"}));
        EXPECT_EQ(on.Chip().Register(7), c.n);
        EXPECT_EQ(on.Chip().Register(9), 0x61);
        double read = on.Gen().GetCpuClock();
        EXPECT_EQ(read, c.readBack);
        EXPECT_NEAR(TrueMhz(on.Chip().CpuKHz()), read, 0.05);
    }
}

// The CY28341's default: the nominal clock of the present PLL's band, a clock below the first
// band or in a gap counting to the band below it (one step down from 100.0 and a restart must not
// make it 200.0); the strapped table's entry while N or M is 0.
TEST_F(CypressClockGen, DefaultClockOfTheCY28341) {
    struct Case {
        int strap;
        int n, m;  // -1: as the ROM left them
        double mhz;
    };
    const Case cases[] = {
        {1, -1, -1, 100.0}, {15, -1, -1, 133.3}, {11, -1, -1, 166.6}, {14, -1, -1, 200.0},
        {0, -1, -1, 100.0}, {1, 49, 48, 100.0},  {1, 68, 50, 100.0},  {1, 73, 54, 100.0},
        {1, 92, 55, 133.3}, {1, 82, 48, 166.6},  {1, 99, 48, 200.0},  {15, 0, 48, 133.3},
        {11, 50, 0, 166.6}, {3, 0, 0, 133.3},    {13, 0, 48, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("FS " + std::to_string(c.strap) + " N " + std::to_string(c.n) + " M " +
                     std::to_string(c.m));
        OnBoard on("CY28341", c.strap);
        if (c.n >= 0) on.Board().Poke(7, static_cast<uint8_t>(c.n));
        if (c.m >= 0) on.Board().Poke(9, static_cast<uint8_t>(c.m << 1));
        EXPECT_EQ(on.Gen().GetDefaultCpuClock(), c.mhz);
    }
}

// AGP and PCI on either side of the band edges, as the chip makes them and the utility reads them:
// the dividers follow the present clock, the multiplication the clock passed in.
TEST_F(CypressClockGen, AgpAndPciAtBandEdges) {
    struct Case {
        const char* model;
        int strap;
        double set;
        double agp, pci;
    };
    const Case cases[] = {
        {"CY28323", 29, 66.5, 66.5, 33.3},  {"CY28323", 29, 67.0, 44.7, 22.3},
        {"CY28323", 29, 125.5, 83.7, 41.8}, {"CY28323", 29, 126.0, 63.0, 31.5},
        {"CY28323", 29, 166.0, 83.0, 41.5}, {"CY28323", 29, 167.0, 66.8, 33.4},
        {"CY28323", 29, 199.0, 79.6, 39.8}, {"CY28323", 29, 200.0, 66.7, 33.3},
        {"W312", 30, 119.5, 79.7, 39.8},    {"W312", 30, 120.0, 60.0, 30.0},
        {"CY28325", 29, 125.5, 83.7, 41.8}, {"CY28325", 29, 126.0, 72.0, 36.0},
        {"CY28325", 29, 133.0, 76.0, 38.0}, {"CY28325", 29, 134.0, 67.0, 33.5},
        {"CY28341", 13, 118.0, 78.7, 39.3}, {"CY28341", 13, 120.0, 60.0, 30.0},
        {"CY28341", 13, 158.0, 79.0, 39.5}, {"CY28341", 13, 160.0, 53.3, 26.7},
        {"CY28341", 13, 162.0, 64.8, 32.4}, {"CY28349", 29, 150.0, 66.6, 33.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.set));
        OnBoard on(c.model, c.strap);
        on.Gen().SetCpuClock(c.set);
        double read = on.Gen().GetCpuClock();
        ASSERT_EQ(read, c.set);
        EXPECT_EQ(on.Gen().GetAgpClock(read), c.agp);
        EXPECT_EQ(on.Gen().GetPciClock(read), c.pci);
        EXPECT_NEAR(TrueMhz(on.Chip().AgpKHz()), c.agp, 0.1);
        EXPECT_NEAR(TrueMhz(on.Chip().PciKHz()), c.pci, 0.1);
    }
    // The bands read the present clock; the multiplication takes the clock given.
    OnBoard on("CY28341", 13);
    on.Gen().SetCpuClock(160.0);
    EXPECT_EQ(on.Gen().GetAgpClock(160.5), 53.5);
}

// The watchdog timer byte of the 48 MHz group: from 5 s on a count of 2.5-s units with bit 0
// set, below it of 150-ms units with bit 0 clear; bits 7:6 kept (the CY28349 clears them in the
// long form); a count past five bits wraps.
TEST_F(CypressClockGen, WatchdogTimerForms) {
    struct Case {
        const char* model;
        uint8_t reg, before;
        unsigned seconds;
        uint8_t after;
    };
    const Case cases[] = {
        {"W312", 4, 0xC0, 40, 0xE1},    {"W312", 4, 0x00, 4, 0x34},
        {"W312", 4, 0x5E, 5, 0x45},     {"CY28323", 8, 0x80, 40, 0xA1},
        {"CY28323", 8, 0x3F, 1, 0x0C},  {"CY28323", 8, 0x00, 100, 0x11},
        {"CY28325", 4, 0x40, 77, 0x7D}, {"CY28349", 8, 0xC0, 40, 0x21},
        {"CY28349", 8, 0xC0, 4, 0xF4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.seconds) + " s");
        OnBoard on(c.model, 29);
        on.Board().Poke(c.reg, c.before);
        on.Board().ClearTraffic();
        on.Gen().SetWatchdogTimer(c.seconds);
        EXPECT_EQ(on.Chip().Register(c.reg), c.after);
        char read[8], write[12];
        snprintf(read, sizeof read, "r%02X", 0x80 | c.reg);
        snprintf(write, sizeof write, "w%02X:%02X", 0x80 | c.reg, c.after);
        EXPECT_EQ(on.Board().Traffic(), (std::vector<std::string>{read, write}));
    }
}

// The sequence of the watchdog thread on each chip: the 40 s, the arm, a re-arm (disarm, arm)
// that starts the chip's count again, and the disarm; the bytes as each chip takes them.
TEST_F(CypressClockGen, WatchdogSequence) {
    struct Case {
        const char* model;
        uint8_t reg;  // the enable byte
        uint8_t armed, disarmed;
        uint32_t timeoutMs;
    };
    const Case cases[] = {
        {"W312", 9, 0x16, 0x04, 40000},     {"CY28323", 9, 0x16, 0x04, 40000},
        {"CY28325", 9, 0x16, 0x04, 40000},  {"CY28349", 9, 0x16, 0x00, 40000},
        {"CY28405", 11, 0x7F, 0x00, 60000}, {"CY28341", 6, 0x0F, 0x80, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        OnBoard on(c.model, 13);
        on.Board().Poke(c.reg, 0x01);
        on.Gen().SetWatchdogTimer(40);
        EXPECT_FALSE(on.Chip().WatchdogArmed());
        on.Gen().EnableWatchdog(true);
        EXPECT_EQ(on.Chip().Register(c.reg) & c.armed, c.armed);
        ASSERT_TRUE(on.Chip().WatchdogArmed());
        EXPECT_NEAR(on.Chip().WatchdogLeftMs(), c.timeoutMs, 50);
        on.Board().Board().Clock().Advance(30000);
        board::Machine& machine = on.Board().Machine();
        uint32_t deadline = machine.Millis() + on.Chip().WatchdogLeftMs();
        on.Gen().SetCpuClock(110.0);  // a clock change does not restart the count
        EXPECT_EQ(machine.Millis() + on.Chip().WatchdogLeftMs(), deadline);
        on.Gen().EnableWatchdog(false);
        EXPECT_EQ(on.Chip().Register(c.reg), c.disarmed);
        EXPECT_FALSE(on.Chip().WatchdogArmed());
        on.Gen().EnableWatchdog(true);
        EXPECT_NEAR(on.Chip().WatchdogLeftMs(), c.timeoutMs, 50);
        on.Gen().EnableWatchdog(false);
        EXPECT_FALSE(on.Chip().WatchdogArmed());
    }
}

// A block read that fails or stops short of the bytes a clock change sets is never written back:
// the write-back covers every byte, and a short buffer would clear the rest of the chip.
TEST_F(CypressClockGen, AFailedOrShortBlockReadWritesNothing) {
    struct Case {
        const char* model;
        uint8_t forcedCount;  // 0: the chip does not answer at all
    };
    const Case cases[] = {
        {"CY28323", 0},  {"CY28323", 14}, {"CY28323", 5},
        {"CY28349", 14}, {"CY28405", 0},  {"CY28405", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " count " + std::to_string(c.forcedCount));
        OnBoard on(c.model, 29);
        std::vector<uint8_t> before = on.Registers();
        if (c.forcedCount) on.Board().Bus().SetForcedBlockCount(0xD2, c.forcedCount);
        else on.Board().Bus().SetAbsent(0xD2, true);
        on.Gen().SetCpuClock(150.0);
        on.Board().Bus().ClearFaults();
        EXPECT_FALSE(on.Wrote());
        EXPECT_EQ(on.Registers(), before);
    }
}

// Stands at the chip's address and notes the time of every transfer, passing it on to the chip.
class TimedProbe : public board::SmbusSlave {
public:
    explicit TimedProbe(IcsBoard& board) : chip_(board.Chip()) {
        board.Bus().Detach(board::kClockChipAddress);
        board.Machine().Adopt(this);
        board.Bus().Attach(board::kClockChipAddress, this);
    }
    bool WriteByteData(uint8_t command, uint8_t value) override {
        Note();
        return chip_.WriteByteData(command, value);
    }
    bool ReadByteData(uint8_t command, uint8_t& value) override {
        Note();
        return chip_.ReadByteData(command, value);
    }
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override {
        Note();
        return chip_.WriteBlock(command, data, count);
    }
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override {
        Note();
        return chip_.ReadBlock(command, data, count);
    }
    void PowerOn() override {}

    std::atomic<int64_t> last{0};
    std::atomic<int> transfers{0};
    std::atomic<int> unguarded{0};

private:
    void Note() {
        if (WaitForSingleObject(Support.SMBusSemaphore, 0) == WAIT_OBJECT_0) {
            ++unguarded;
            ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
        }
        last = Now();
        ++transfers;
    }
    board::ClockChip& chip_;

public:
    static int64_t Now() {
        LARGE_INTEGER t, f;
        QueryPerformanceCounter(&t);
        QueryPerformanceFrequency(&f);
        return t.QuadPart * 1000000 / f.QuadPart;
    }
};

// Every hold ends with a 10 ms pause before the release: a thread that waits for the semaphore
// throughout never gets it within 10 ms of a transfer, and an operation of n holds lasts at least
// n times 10 ms (the transfers themselves take far less on the in-process board).
TEST_F(CypressClockGen, EveryHoldEndsWithItsPause) {
    struct Case {
        const char* model;
        const char* operation;
        int holds;
    };
    const Case cases[] = {
        {"CY28323", "clock", 2}, {"CY28323", "set", 1},   {"CY28323", "default", 1},
        {"CY28323", "arm", 1},   {"CY28323", "timer", 1}, {"CY28405", "clock", 3},
        {"CY28405", "set", 2},   {"CY28341", "clock", 4}, {"CY28341", "set", 1},
        {"CY28349", "agp", 0},   {"W312", "agp", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.operation);
        OnBoard on(c.model, 29);
        TimedProbe* probe = new TimedProbe(on.Board());
        std::atomic<bool> done{false};
        std::atomic<int64_t> seen{0};
        std::vector<int64_t> taken, lastTransfer;
        // Each time the waiter gets the semaphore after new transfers, a hold has ended.
        std::thread waiter([&] {
            SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
            while (!done) {
                WaitForSingleObject(Support.SMBusSemaphore, INFINITE);
                int64_t at = TimedProbe::Now(), last = probe->last;
                if (last != seen) {
                    taken.push_back(at);
                    lastTransfer.push_back(last);
                    seen = last;
                }
                ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
                Sleep(1);
            }
        });
        Sleep(20);
        std::string op = c.operation;
        int64_t start = TimedProbe::Now();
        if (op == "clock") on.Gen().GetCpuClock();
        if (op == "set") on.Gen().SetCpuClock(120.0);
        if (op == "default") on.Gen().GetDefaultCpuClock();
        if (op == "arm") on.Gen().EnableWatchdog(true);
        if (op == "timer") on.Gen().SetWatchdogTimer(40);
        if (op == "agp") on.Gen().GetAgpClock(100.0);
        int64_t lasted = TimedProbe::Now() - start;
        // A loaded machine may run the waiter late: give it time to see the last release.
        for (int i = 0; i < 300 && seen != probe->last; ++i) Sleep(10);
        done = true;
        waiter.join();
        EXPECT_EQ(probe->unguarded, 0);
        EXPECT_GE(lasted, c.holds * 10000 - 500);
        EXPECT_EQ(taken.empty(), c.holds == 0);
        EXPECT_LE(static_cast<int>(taken.size()), c.holds);
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_GE(taken[i] - lastTransfer[i], 9500) << "hold " << i;
    }
}

}  // namespace
