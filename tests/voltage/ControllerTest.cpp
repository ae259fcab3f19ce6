// The jumper-free voltage controllers ATX3PIo and ATX1PIo on the in-process board, read off the
// wire: what each operation writes to the chip at 0x9C, in what order, and the voltage the chip
// then truly gives; the platform and host rules of Detect; and what a read that fails leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoltageBoard.h"
#include "board/monitor/HwMonitorChip.h"
#include "board/monitor/MonitorChips.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "hardware/voltage/ATX1PIo.h"
#include "hardware/voltage/ATX3PIo.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "tests/mgrops/ScratchFolder.h"

MSupport Support(MSupport::Idle);

namespace {

using Traffic = std::vector<std::string>;

const ChipChoice kAtxp3 = {"ATXP3", 1500, 0};

// The writes among the traffic.
Traffic Writes(const Traffic& all) {
    Traffic out;
    for (const std::string& t : all)
        if (t[0] == 'w') out.push_back(t);
    return out;
}

TEST(Controller, RaiseFromEachDefaultBandAndRestore) {
    struct Case {
        uint32_t defaultMv;
        const char* raised;  // the write to the VID register
        uint32_t raisedMv;   // what the chip then gives
        const char* restored;
    } cases[] = {
        {1450, "w00:28", 1650, "w00:30"}, {1525, "w00:28", 1650, "w00:2D"},
        {1550, "w00:27", 1675, "w00:2C"}, {1625, "w00:27", 1675, "w00:29"},
        {1650, "w00:26", 1700, "w00:28"}, {1675, "w00:26", 1700, "w00:27"},
        {1700, "w00:20", 1850, "w00:26"}, {1775, "w00:20", 1850, "w00:23"},
        {1800, "w00:22", 1800, "w00:22"},  // at and above 1.8 V the default itself
        {1425, "w00:31", 1425, "w00:31"},  // below 1.45 V likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultMv);
        VoltageBoard board("cjw-865pe", {"ATXP3", c.defaultMv, 0});
        I2cOverclkIo* io = board.Detect();
        ASSERT_NE(io, nullptr);
        EXPECT_DOUBLE_EQ(io->DefaultVcore, c.defaultMv / 1000.0);
        board.ClearTraffic();
        io->RaiseVcore();
        io->RaiseVcore();  // from the stored default again, not from the raised setting
        EXPECT_EQ(board.Traffic(), (Traffic{c.raised, c.raised}));
        EXPECT_EQ(board.Chip().CoreMv(), c.raisedMv);
        EXPECT_DOUBLE_EQ(io->GetCurrentVcore(), c.raisedMv / 1000.0);
        board.ClearTraffic();
        io->RestoreVcore();
        EXPECT_EQ(board.Traffic(), Traffic{c.restored}) << "the default's own code, never 0";
        EXPECT_EQ(board.Chip().CoreMv(), c.defaultMv);
        EXPECT_EQ(board.Unguarded(), 0u);
    }
}

// The regulator the controller programs feeds the Super I/O's core input, on every board that
// carries one: at power-on the processor's own voltage, then each new output as the utility
// programs it, read as the Hardware Monitor panel reads it (16-mV counts, two decimals). A sensor
// set by hand stays through writes that leave the output as it is, until the output moves.
TEST(Controller, MonitorCoreFollowsTheOutputOnEveryBoard) {
    struct Case {
        const char* preset;
        const char* boardModel;
        uint32_t powerOnMv, raisedMv;
        double shownPowerOn, shownRaised;
    } cases[] = {
        {"cjw-865pe", "CJW9XE", 1500, 1650, 1.5, 1.65},
        {"cjwv-845pe", "CJWV", 1550, 1675, 1.55, 1.68},
        {"hzk-845", "HZK", 1750, 1850, 1.74, 1.86},
        {"hzr-875p", "HZR", 1400, 1400, 1.41, 1.41},  // below the raise bands: its own voltage
        {"pvx-p4x400", "PVX", 1525, 1650, 1.52, 1.65},
        {"kvt-kt600", "KVT", 1650, 1700, 1.65, 1.7},
        {"nfs-nforce2", "NFS", 1600, 1675, 1.6, 1.68},  // programmed through register 10
    };
    const int32_t kByHand = 1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        ScratchFolder folder;  // no settings: the core reading is on
        ASSERT_TRUE(folder.Entered());
        VoltageBoard board(c.preset, c.boardModel);
        board::HwMonitorChip* monitor = board::MonitorChipOf(board.Machine());
        ASSERT_NE(monitor, nullptr);
        Support.DetectHwMonitor();
        ASSERT_NE(Support.HwMonitor, nullptr);
        auto monitorSees = [&](uint32_t mv, double shown) {
            EXPECT_EQ(monitor->Input(board::InputVCoreA), int32_t(mv));
            double volts = 0;
            EXPECT_TRUE(Support.HwMonitor->GetVCoreA(volts));
            EXPECT_EQ(volts, shown);
        };
        {
            SCOPED_TRACE("power-on");
            monitorSees(c.powerOnMv, c.shownPowerOn);
        }
        I2cOverclkIo* io = board.Detect();
        ASSERT_NE(io, nullptr);
        io->RaiseVcore();
        {
            SCOPED_TRACE("raised");
            EXPECT_EQ(board.Chip().CoreMv(), c.raisedMv);
            monitorSees(c.raisedMv, c.shownRaised);
        }
        io->RestoreVcore();
        {
            SCOPED_TRACE("restored");
            monitorSees(c.powerOnMv, c.shownPowerOn);
        }
        board::SetMonitorInput(board.Machine(), "vcorea_mv", kByHand);
        io->RestoreVcore();  // the same code again, and the DIMM's registers: the core stays
        io->RaiseVdimm();
        EXPECT_EQ(monitor->Input(board::InputVCoreA), kByHand) << "set by hand";
        io->SetVcore(1.1);
        {
            SCOPED_TRACE("set to 1.1 V after a sensor set by hand");
            monitorSees(1100, 1.1);
        }
        board::SetMonitorInput(board.Machine(), "vcorea_mv", kByHand);
        board.Machine().PowerOn();
        {
            SCOPED_TRACE("reset");
            monitorSees(c.powerOnMv, c.shownPowerOn);
        }
    }
}

TEST(Controller, SetVcoreTakesOnlyEntriesOfTheDecimalTable) {
    VoltageBoard board("cjw-865pe", kAtxp3);
    I2cOverclkIo* io = board.Detect();
    ASSERT_NE(io, nullptr);
    struct Case {
        double volts;
        const char* written;  // null: nothing
    } cases[] = {
        {1.65, "w00:28"},  {1.675, "w00:27"},
        {1.7, "w00:26"},   {1.85, "w00:20"},
        {1.075, "w00:3F"}, {1.85 - 0.025 * 8, nullptr},  // 1.65 computed: not the table's 1.65
        {1.0, nullptr},    {0.0, nullptr},  // what a failed read gives: never the code of 1.85 V
        {1.9, nullptr},
    };
    for (const Case& c : cases) {
        board.ClearTraffic();
        io->SetVcore(c.volts);
        EXPECT_EQ(board.Traffic(), c.written ? Traffic{c.written} : Traffic{}) << c.volts;
    }
}

TEST(Controller, CurrentVcoreIsTheProgrammedCodeOrTheDefault) {
    VoltageBoard board("cjw-865pe", {"ATXP3", 1800, 0});
    I2cOverclkIo* io = board.Detect();
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(board.Chip().Register(1), 0xE2) << "the chip's unused VID bits read high";
    EXPECT_DOUBLE_EQ(io->GetDefaultVcore(), 1.8);
    struct Case {
        uint8_t programmed;
        double volts;
        const char* traffic;
    } cases[] = {
        {0x26, 1.7, "r00"},
        {0x00, 1.8, "r00 r01"},
        {0x05, 1.725, "r00"},  // any value but 0 counts as programmed
    };
    for (const Case& c : cases) {
        board.Poke(0, c.programmed);
        board.ClearTraffic();
        EXPECT_DOUBLE_EQ(io->GetCurrentVcore(), c.volts) << int(c.programmed);
        std::string seen;
        for (const std::string& t : board.Traffic()) seen += (seen.empty() ? "" : " ") + t;
        EXPECT_EQ(seen, c.traffic);
    }
    EXPECT_EQ(board.Unguarded(), 0u);
}

// Register 6 as found, the write that raises (2.7 V) and the one that restores (2.5 V), each
// after register 5 was written 0.
TEST(Controller, DimmFieldOfEachModelWithItsNeighbourBitsKept) {
    struct Case {
        ChipChoice chip;
        HubChoice hub;
        uint8_t found;
        const char* raised;
        const char* restored;
    } cases[] = {
        {{"ATXP3", 1500, 0}, HubChoice::Intel, 0x00, "w06:02", "w06:06"},
        {{"ATXP3", 1500, 0}, HubChoice::Intel, 0xFF, "w06:FB", "w06:FF"},
        {{"ATXP1", 1500, 0}, HubChoice::Athlon, 0x00, "w06:01", "w06:03"},
        {{"ATXP1", 1500, 0}, HubChoice::Athlon, 0xFF, "w06:FD", "w06:FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chip.model) + " " + std::to_string(c.found));
        VoltageBoard board("kwr-nforce2", c.chip, "KWR", c.hub);
        I2cOverclkIo* io = board.Detect();
        ASSERT_NE(io, nullptr);
        EXPECT_EQ(io->GetName(), c.chip.model);
        EXPECT_EQ(board.Chip().DimmMv(), 2500u) << "power-on";
        board.Poke(6, c.found);
        board.ClearTraffic();
        io->RaiseVdimm();
        EXPECT_EQ(Writes(board.Traffic()), (Traffic{"w05:00", c.raised}));
        EXPECT_EQ(board.Chip().DimmMv(), 2700u);
        EXPECT_DOUBLE_EQ(io->GetVdimm(), 2.7);
        board.ClearTraffic();
        io->RestoreVdimm();
        EXPECT_EQ(board.Traffic(), (Traffic{"w05:00", "r06", c.restored}));
        EXPECT_EQ(board.Chip().DimmMv(), 2500u);
        board.ClearTraffic();
        io->SetVdimm(2.55);
        EXPECT_TRUE(board.Traffic().empty()) << "no DIMM entry, no write";
        EXPECT_EQ(board.Unguarded(), 0u);
    }
}

TEST(Controller, Atx1pProgramsRegister10OnlyOnModelsBeginningWithCapitalN) {
    struct Case {
        const char* model;
        const char* chip;
        uint8_t strap;  // where the board's chip takes its VID
        int32_t vidRegister;
    } cases[] = {
        {"NF7", "ATXP1", 10, 10}, {"N", "ATXP1", 10, 10}, {"nf7", "ATXP1", 0, 0},
        {"", "ATXP1", 0, 0},      {"KWR", "ATXP1", 0, 0}, {"NF7", "ATXP3", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chip) + " on \"" + c.model + "\"");
        bool athlon = std::string(c.chip) == "ATXP1";
        VoltageBoard board("kwr-nforce2", {c.chip, 1600, c.strap}, c.model,
                           athlon ? HubChoice::Athlon : HubChoice::Intel);
        I2cOverclkIo* io = board.Detect();
        ASSERT_NE(io, nullptr);
        EXPECT_EQ(io->VidRegister, c.vidRegister);
        board.ClearTraffic();
        io->RaiseVcore();
        char write[16];
        snprintf(write, sizeof write, "w%02X:27", c.vidRegister);
        EXPECT_EQ(board.Traffic(), Traffic{write});
        EXPECT_EQ(board.Chip().CoreMv(), 1675u) << "the chip takes the raise";
        EXPECT_DOUBLE_EQ(io->GetCurrentVcore(), 1.675);
    }
}

// Detect reads register 1 once, tests the platform, then reads the default again.
TEST(Controller, DetectNeedsTheChipAHostOfTheFamilyAndAHubOfItsPlatform) {
    struct Case {
        const char* why;
        const char* preset;
        ChipChoice chip;
        HubChoice hub;
        bool atx3p, atx1p;
        const char* traffic;  // of both candidates, in the manager's order
    } cases[] = {
        {"ATXP3 on an Intel hub (ICH5)", "cjw-865pe", kAtxp3, HubChoice::Found, true, false,
         "r01 r01"},
        {"ATXP3 on an Intel hub (ICH2)", "hzk-845", kAtxp3, HubChoice::Found, true, false,
         "r01 r01"},
        {"ATXP3 on an Intel hub (ICH4)", "cjwv-845pe", kAtxp3, HubChoice::Found, true, false,
         "r01 r01"},
        {"ATXP3 through the VT8235", "pvx-p4x400", kAtxp3, HubChoice::Intel, true, false,
         "r01 r01"},
        {"ATXP1 through the nForce2",
         "kwr-nforce2",
         {"ATXP1", 1650, 0},
         HubChoice::Athlon,
         false,
         true,
         "r01 r01 r01"},
        {"no hub, though the chip answers", "cjw-865pe", kAtxp3, HubChoice::None, false, false,
         "r01 r01"},
        {"no chip", "cjw-865pe", {nullptr, 0, 0}, HubChoice::Found, false, false, "r01! r01!"},
        {"VID pins all high read as 0xFF: no chip",
         "cjw-865pe",
         {"ATXP3", 1075, 0},
         HubChoice::Found,
         false,
         false,
         "r01 r01"},
        {"VT8233A: no host of this family", "pxe-p4x266e", kAtxp3, HubChoice::Intel, false, false,
         ""},
        {"SiS 963: no host of this family", "qsf-sis648", kAtxp3, HubChoice::Intel, false, false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        VoltageBoard board(c.preset, c.chip, "", c.hub);
        ASSERT_TRUE(c.hub != HubChoice::Found || Support.Mch) << "the preset's hub";
        I2cOverclkIo* io = board.Detect();
        EXPECT_EQ(io != nullptr && io->GetName() == "ATXP3", c.atx3p);
        EXPECT_EQ(io != nullptr && io->GetName() == "ATXP1", c.atx1p);
        if (io) {
            EXPECT_EQ(io->GetDescription(), "Attansic Jumper Free Over Clock Controller");
        }
        std::string seen;
        for (const std::string& t : board.Traffic()) seen += (seen.empty() ? "" : " ") + t;
        EXPECT_EQ(seen, c.traffic);
        EXPECT_EQ(board.Unguarded(), 0u);
    }
}

// A read that fails gives 0.0 V, and nothing is ever written on its strength.
TEST(Controller, AFailedReadNeverLeadsToAWrite) {
    {
        SCOPED_TRACE("the default's second read fails: not detected");
        VoltageBoard board("cjw-865pe", kAtxp3);
        board.FailReads(1, 1);
        EXPECT_EQ(board.Detect(), nullptr);
        EXPECT_TRUE(Writes(board.Traffic()).empty());
    }
    VoltageBoard board("cjw-865pe", kAtxp3);
    I2cOverclkIo* io = board.Detect();
    ASSERT_NE(io, nullptr);
    io->RaiseVcore();
    ASSERT_EQ(board.Chip().CoreMv(), 1650u);
    {
        SCOPED_TRACE("the VID register");
        board.FailReads(0);
        EXPECT_EQ(io->GetCurrentVcore(), 0.0);
    }
    {
        SCOPED_TRACE("the default, with nothing programmed");
        board.FailReads(1);
        board.Poke(0, 0);
        EXPECT_EQ(io->GetCurrentVcore(), 0.0);
        EXPECT_EQ(io->GetDefaultVcore(), 0.0);
        EXPECT_DOUBLE_EQ(io->DefaultVcore, 1.5) << "read once, at detection";
    }
    {
        SCOPED_TRACE("register 6");
        board.FailReads(6);
        board.Poke(6, 0xF9);  // 2.8 V, neighbours set
        EXPECT_EQ(io->GetVdimm(), 0.0);
        board.ClearTraffic();
        io->RaiseVdimm();
        io->RestoreVdimm();
        EXPECT_EQ(board.Traffic(), (Traffic{"w05:00", "r06!", "w05:00", "r06!"}));
        EXPECT_EQ(board.Chip().Register(6), 0xF9) << "nothing written back";
    }
    EXPECT_EQ(board.Unguarded(), 0u);
}

TEST(Controller, WithoutADetectedChipNothingReachesTheBus) {
    VoltageBoard board("pxe-p4x266e", kAtxp3, "", HubChoice::Intel);
    ATX3PIo io;  // VT8233A: no host
    EXPECT_FALSE(io.Detect());
    EXPECT_EQ(io.GetDefaultVcore(), 0.0);
    io.RaiseVcore();
    io.RaiseVdimm();
    io.RestoreVcore();
    io.RestoreVdimm();
    EXPECT_EQ(io.GetCurrentVcore(), 0.0);
    EXPECT_EQ(io.GetVdimm(), 0.0);
    EXPECT_TRUE(board.Traffic().empty());
    EXPECT_EQ(board.Chip().CoreMv(), 1500u);
}

}  // namespace
