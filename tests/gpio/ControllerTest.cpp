// The utility's six GPIO voltage controllers on the boards that wire their south bridge's pins to
// the regulators, through the wire: the bytes each step read and write touches, the steps the
// voltage operations choose, the waits and the readings through the hardware monitor, and the
// answers where there is nothing to read or to rise from.
#include <gtest/gtest.h>

#include <windows.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GpioBoard.h"
#include "board/monitor/MonitorChips.h"
#include "board/voltage/GpioBlocks.h"
#include "board/voltage/Vt823xGpio.h"
#include "classlib/Format.h"
#include "hardware/access/DriverRequests.h"
#include "hardware/access/IoSeam.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "hardware/voltage/ICH2GpioVoltIo.h"
#include "hardware/voltage/ICH4GpioVoltIo.h"
#include "hardware/voltage/ICH5GpioVoltIo.h"
#include "hardware/voltage/SIS962GpioVoltIo.h"
#include "hardware/voltage/VT8235GpioVoltIo.h"
#include "hardware/voltage/VT8237GpioVoltIo.h"

MSupport Support(MSupport::Idle);

namespace {

using Strings = std::vector<std::string>;
using Maker = std::function<GpioPinVoltIo*()>;

template <class Leaf>
Maker MakerOf() {
    return [] { return new Leaf; };
}

struct LeafBoard {
    const char* leaf;
    const char* preset;
    const char* model;
    const char* base;  // the configuration read of the GPIO base, as Traffic shows it
    Maker make;
};

const LeafBoard kIch2 = {"ICH2", "gia-845", "GIA", "cfg 31.0:58", MakerOf<ICH2GpioVoltIo>()};
const LeafBoard kIch4 = {"ICH4", "gib-845pe", "GIB", "cfg 31.0:58", MakerOf<ICH4GpioVoltIo>()};
const LeafBoard kIch5 = {"ICH5", "gic-865pe", "GIC", "cfg 31.0:58", MakerOf<ICH5GpioVoltIo>()};
const LeafBoard kVt8235 = {"VT8235", "gva-p4x400", "GVA", "cfg 17.0:88",
                           MakerOf<VT8235GpioVoltIo>()};
const LeafBoard kVt8237 = {"VT8237", "gvb-kt600", "GVB", "cfg 17.0:88",
                           MakerOf<VT8237GpioVoltIo>()};
const LeafBoard kSis = {"SiS", "gsa-sis648", "GSA", "cfg 0.0:68", MakerOf<SIS962GpioVoltIo>()};

// A leaf on its board, detected (so its nominal voltage is measured), the log cleared.
struct Rig {
    explicit Rig(const LeafBoard& which, GpioSection section = GpioSection())
        : board(which.preset, which.model, section), leaf(which.make()) {
        detected = leaf->Detect();
        board.ClearTraffic();
    }
    GpioBoard board;
    std::unique_ptr<GpioPinVoltIo> leaf;
    bool detected = false;
};

Strings With(const char* first, Strings rest) {
    rest.insert(rest.begin(), first);
    return rest;
}

enum Voltage { Core, Dimm };

// A step write's traffic: the base read again, every byte read, then written.
TEST(GpioSteps, WritesTouchTheLeafsBytes) {
    struct Case {
        const LeafBoard* leaf;
        Voltage voltage;
        std::vector<std::pair<uint8_t, uint8_t>> pokes;  // bytes as the BIOS left them
        int step;
        Strings traffic;  // after the base read
    } cases[] = {
        {&kIch2, Core, {{0x0E, 0xFF}}, 0, {"r0E", "w0E:F3"}},
        {&kIch2, Dimm, {{0x0E, 0x00}}, 2, {"r0E", "w0E:08"}},
        {&kIch4, Core, {{0x38, 0xFF}}, 2, {"r38", "w38:FE"}},
        {&kIch4, Dimm, {{0x38, 0x00}}, 1, {"r38", "w38:04"}},
        {&kIch5, Core, {{0x0E, 0xFF}, {0x38, 0xFF}}, 0, {"r0E", "r38", "w0E:DF", "w38:FE"}},
        {&kIch5, Core, {{0x0E, 0x00}, {0x38, 0x00}}, 1, {"r0E", "r38", "w0E:20", "w38:00"}},
        {&kIch5, Core, {{0x0E, 0xFF}, {0x38, 0x00}}, 2, {"r0E", "r38", "w0E:DF", "w38:01"}},
        {&kIch5, Dimm, {{0x0E, 0xFF}}, 1, {"r0E", "w0E:EF"}},
        {&kVt8235, Core, {{0x4F, 0x10}}, 0, {"r4B", "w4F:30"}},
        {&kVt8235, Core, {{0x4F, 0xFF}}, 1, {"r4B", "w4F:EF"}},
        {&kVt8235, Core, {{0x4F, 0xFF}}, 2, {"r4B", "w4F:EF"}},
        {&kVt8235, Core, {{0x4F, 0xFF}}, 3, {"r4B", "w4F:CF"}},
        {&kVt8237, Dimm, {{0x4E, 0xFF}}, 0, {"r4A", "w4E:3F"}},
        {&kVt8237, Dimm, {{0x4E, 0xFF}}, 1, {"r4A", "w4E:7F"}},
        {&kVt8237, Dimm, {{0x4E, 0x00}}, 2, {"r4A", "w4E:80"}},
        {&kVt8237, Dimm, {{0x4E, 0x00}}, 3, {"r4A", "w4E:C0"}},
        {&kSis, Core, {{0x65, 0xFF}}, 0, {"r65", "w65:F0"}},
        {&kSis, Core, {{0x65, 0xFF}}, 2, {"r65", "w65:F0"}},
        {&kSis, Core, {{0x65, 0x49}}, 1, {"r65", "w65:40"}},
        {&kSis, Core, {{0x65, 0x49}}, 3, {"r65", "w65:4F"}},
        {&kSis, Dimm, {{0x64, 0x00}, {0x65, 0x00}}, 3, {"r64", "r65", "w64:80", "w65:40"}},
        {&kSis, Dimm, {{0x64, 0xFF}, {0x65, 0xFF}}, 1, {"r64", "r65", "w64:FF", "w65:BF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leaf->leaf) + (c.voltage == Core ? " core " : " DIMM ") +
                     std::to_string(c.step));
        Rig rig(*c.leaf);
        for (auto poke : c.pokes) rig.board.Poke(poke.first, poke.second);
        if (c.voltage == Core) rig.leaf->SetVcoreStep(c.step);
        else rig.leaf->SetVdimmStep(c.step);
        EXPECT_EQ(rig.board.Traffic(), With(c.leaf->base, c.traffic));
    }
}

// VIA writes build on the byte read at the input, not on the output byte they replace.
TEST(GpioSteps, ViaWritesFromTheInputByte) {
    Rig rig(kVt8235);
    rig.board.Poke(0x4F, 0xC0);
    static_cast<board::Vt823xGpio&>(rig.board.Block()).HoldInput(0x4B, 0x10);
    rig.leaf->SetVcoreStep(0);
    EXPECT_EQ(rig.board.Byte(0x4F), 0x30);
    EXPECT_EQ(rig.leaf->GetVcoreStep(), 1);  // the held input, not what was written
}

TEST(GpioSteps, ReadsComeFromTheLeafsBytes) {
    struct Case {
        const LeafBoard* leaf;
        std::vector<std::pair<uint8_t, uint8_t>> pokes;
        int core, dimm;
    } cases[] = {
        {&kIch2, {{0x0E, 0xF7}}, 1, 1},
        {&kIch4, {{0x38, 0xF6}}, 2, 1},
        {&kIch5, {{0x0E, 0x30}, {0x38, 0xFE}}, 1, 2},
        {&kIch5, {{0x0E, 0xC8}, {0x38, 0x01}}, 2, 1},
        {&kVt8235, {{0x4F, 0x10}, {0x4E, 0x80}}, 1, 2},
        {&kSis, {{0x64, 0x80}, {0x65, 0x04}}, 2, 1},
        {&kSis, {{0x64, 0x7F}, {0x65, 0xBB}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf->leaf);
        Rig rig(*c.leaf);
        for (auto poke : c.pokes) rig.board.Poke(poke.first, poke.second);
        EXPECT_EQ(rig.leaf->GetVcoreStep(), c.core);
        EXPECT_EQ(rig.leaf->GetVdimmStep(), c.dimm);
    }
    // The ICH2's two voltages share their pins.
    Rig ich2(kIch2);
    ich2.leaf->SetVdimmStep(2);
    EXPECT_EQ(ich2.leaf->GetVcoreStep(), 2);
    ich2.leaf->SetVcoreStep(1);
    EXPECT_EQ(ich2.leaf->GetVdimmStep(), 1);
}

// The board's select after a raise from each default: the bands, the ICH5's and SiS's own, and
// the steps each leaf writes for the one chosen (percentages 10, 5, 3, 0).
TEST(GpioVoltages, RaiseTakesTheBandOfTheDefault) {
    const int kNothing = -1;
    struct Case {
        const LeafBoard* leaf;
        double defaultVcore;
        int select;  // the board's core select afterwards; kNothing: no write at all
    } cases[] = {
        {&kIch2, 1.44, 3},        {&kIch2, 1.45, 0},   {&kIch2, 1.5, 1},   {&kIch2, 1.55, 1},
        {&kIch2, 1.625, 2},       {&kIch2, 1.65, 2},   {&kIch2, 1.7, 1},   {&kIch2, 1.8, 3},
        {&kIch2, 1.85, 3},        {&kIch4, 1.5, 1},    {&kIch5, 1.45, 2},  {&kIch5, 1.5, 3},
        {&kIch5, 1.52, kNothing}, {&kIch5, 1.6, 2},    {&kIch5, 1.7, 2},   {&kVt8235, 1.4, 0},
        {&kVt8235, 1.5, 2},       {&kVt8237, 1.65, 2}, {&kVt8237, 1.8, 0}, {&kSis, 1.39, 3},
        {&kSis, 1.4, 0},          {&kSis, 1.5, 0},     {&kSis, 1.85, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leaf->leaf) + " " + std::to_string(c.defaultVcore));
        Rig rig(*c.leaf);
        rig.leaf->DefaultVcore = c.defaultVcore;
        rig.leaf->RaiseVcore();
        Strings first = rig.board.Writes();
        if (c.select == kNothing) {
            EXPECT_TRUE(first.empty());
            continue;
        }
        EXPECT_EQ(first.size(), c.leaf == &kIch5 ? 2u : 1u);
        EXPECT_EQ(rig.board.Block().CoreSelect(), c.select);
        rig.board.ClearTraffic();
        rig.leaf->RaiseVcore();
        EXPECT_EQ(rig.board.Writes(), first);
        // Back to a rise of 0: step 3, which the VIA leaves write as pins 00.
        rig.leaf->RestoreVcore();
        bool via = c.leaf == &kVt8235 || c.leaf == &kVt8237;
        EXPECT_EQ(rig.board.Block().CoreSelect(), via ? 0 : 3);
    }
}

TEST(GpioVoltages, SetVcoreChoosesTheStepAtItsRise) {
    struct Case {
        const LeafBoard* leaf;
        const char* list;
        double target;
        int select;  // -1: nothing written
    } cases[] = {
        {&kIch2, "10,5,3,0", 1.65, 1},   // a rise of 9.999999999999995
        {&kIch5, "10,5,3,0", 1.65, 2},   // step 1 is written as 2
        {&kIch2, "10,5,3,0", 1.575, 2},  // 4.99999999999999...
        {&kIch2, "10,5,3,0", 1.675, 0},
        {&kIch2, "10,5,3,0", 1.5, 3},
        {&kIch2, "10,5,3,0", 1.4, -1},
        {&kIch2, "0,3,5,10", 1.65, 0},
        {&kIch2, "0,3,5,10", 1.5, 0},
        {&kIch2, "20,15,12,11", 1.6, 3},  // no step rises that little
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leaf->leaf) + " " + c.list + " " + std::to_string(c.target));
        GpioSection section;
        section.vcoreList = c.list;
        Rig rig(*c.leaf, section);
        rig.leaf->DefaultVcore = 1.5;
        rig.leaf->SetVcore(c.target);
        if (c.select < 0) {
            EXPECT_TRUE(rig.board.Writes().empty());
            continue;
        }
        EXPECT_EQ(rig.board.Block().CoreSelect(), c.select);
    }
}

// The DIMM steps by exact equality: raised to 2.7 V (the ICH5 to 2.6 V), restored to 2.5 V, and
// step 3 for a target the list lacks.
TEST(GpioVoltages, DimmTargetsAreLookedUpExactly) {
    struct Case {
        const LeafBoard* leaf;
        const char* list;
        int raised, restored;
    } cases[] = {
        {&kIch4, "2.5,2.6,2.7,2.8", 2, 0},   {&kIch5, "2.5,2.6,2.7,2.8", 1, 0},
        {&kVt8235, "2.5,2.6,2.7,2.8", 2, 0}, {&kSis, "2.5,2.6,2.7,2.8", 2, 0},
        {&kIch4, "2.5,2.6,2.65,2.8", 3, 0},  {&kIch4, "2.8,2.7,2.6,2.9", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leaf->leaf) + " " + c.list);
        GpioSection section;
        section.vdimmList = c.list;
        Rig rig(*c.leaf, section);
        rig.leaf->RaiseVdimm();
        EXPECT_EQ(rig.board.Block().DimmSelect(), c.raised);
        EXPECT_EQ(rig.leaf->GetVdimm(), rig.leaf->VdimmSteps[c.raised]);
        rig.leaf->RestoreVdimm();
        EXPECT_EQ(rig.board.Block().DimmSelect(), c.restored);
    }
    Rig rig(kIch4);
    rig.leaf->SetVdimm(2.6000000000000001);  // the same double as 2.6
    EXPECT_EQ(rig.board.Block().DimmSelect(), 1);
    rig.leaf->SetVdimm(2.61);
    EXPECT_EQ(rig.board.Block().DimmSelect(), 3);
}

// With a control off nothing of that voltage touches the wire: no wait, no monitor reading, no
// pin; the other voltage still works.
TEST(GpioVoltages, ControlOffTouchesNothing) {
    GpioSection off;
    off.vcore = "0";
    off.vdimm = nullptr;  // absent
    for (const LeafBoard* which : {&kIch5, &kVt8235, &kSis}) {
        SCOPED_TRACE(which->leaf);
        GpioBoard board(which->preset, which->model, off);
        std::unique_ptr<GpioPinVoltIo> leaf(which->make());
        EXPECT_FALSE(leaf->VcoreEnabled);
        EXPECT_FALSE(leaf->VdimmEnabled);
        ASSERT_TRUE(leaf->Detect());
        uint32_t before = board.Board().Clock().Now();
        EXPECT_EQ(leaf->GetDefaultVcore(), 0.0);
        EXPECT_EQ(leaf->GetCurrentVcore(), 0.0);
        EXPECT_EQ(leaf->GetVdimm(), 0.0);
        leaf->RaiseVcore();
        leaf->RaiseVdimm();
        leaf->RestoreVcore();
        leaf->RestoreVdimm();
        leaf->SetVcore(1.7);
        leaf->SetVdimm(2.7);
        EXPECT_EQ(board.Board().Clock().Now(), before);
        EXPECT_EQ(board.Requests(driver_request::ReadIndexedByte), 0u);
        for (const std::string& t : board.Traffic()) EXPECT_EQ(t.rfind("cfg", 0), 0u) << t;
    }
    GpioSection dimmOnly;
    dimmOnly.vcore = "0";
    Rig rig(kIch4, dimmOnly);
    rig.leaf->RaiseVcore();
    rig.leaf->RaiseVdimm();
    EXPECT_EQ(rig.board.Writes(), Strings{"w38:0B"});  // strap 3 kept, DIMM step 2
    EXPECT_EQ(rig.leaf->GetVdimm(), 2.7);
}

// The nominal voltage is the monitor's reading with the rise of the step on the pins taken out;
// the ICH2 and ICH4 add 0.05 V. It is measured only once the bridge answered.
TEST(GpioVoltages, DefaultIsMeasuredAtDetection) {
    struct Case {
        const LeafBoard* leaf;
        std::vector<std::pair<uint8_t, uint8_t>> pokes;  // the step on the pins
        double nominal;
    } cases[] = {
        {&kIch2, {{0x0E, 0x00}}, 1.55},
        {&kIch4, {{0x38, 0x00}}, 1.55},
        {&kIch5, {{0x0E, 0x00}, {0x38, 0x00}}, 1.5},
        {&kIch5, {{0x0E, 0x20}, {0x38, 0x00}}, 1.57},  // step 1: 5 percent
        {&kVt8235, {{0x4F, 0x00}}, 1.5},
        {&kSis, {{0x65, 0x00}}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf->leaf);
        GpioBoard board(c.leaf->preset, c.leaf->model);
        for (auto poke : c.pokes) board.Poke(poke.first, poke.second);
        board::SetMonitorInput(board.Machine(), "vcorea_mv", 1650);  // reads 1.65
        std::unique_ptr<GpioPinVoltIo> leaf(c.leaf->make());
        EXPECT_EQ(leaf->DefaultVcore, 0.0);
        EXPECT_EQ(board.Requests(driver_request::ReadIndexedByte), 0u);
        ASSERT_TRUE(leaf->Detect());
        EXPECT_EQ(leaf->DefaultVcore, c.nominal);
    }
}

// A candidate whose bridge is not there reads no pin and no monitor: another vendor costs one
// configuration read, another device two.
TEST(GpioVoltages, RejectedCandidatesTouchNoPin) {
    struct Case {
        const char* preset;
        const char* model;
        Maker make;
        Strings traffic;
    } cases[] = {
        {"gva-p4x400", "GVA", MakerOf<ICH2GpioVoltIo>(), {"cfg 31.0:00"}},
        {"gia-845", "GIA", MakerOf<ICH5GpioVoltIo>(), {"cfg 31.0:00", "cfg 31.0:02"}},
        {"gvb-kt600", "GVB", MakerOf<VT8235GpioVoltIo>(), {"cfg 17.0:00", "cfg 17.0:02"}},
        {"gic-865pe", "GIC", MakerOf<SIS962GpioVoltIo>(), {"cfg 2.0:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        GpioBoard board(c.preset, c.model);
        std::unique_ptr<GpioPinVoltIo> leaf(c.make());
        EXPECT_FALSE(leaf->Detect());
        EXPECT_EQ(board.Traffic(), c.traffic);
        EXPECT_EQ(board.Requests(driver_request::ReadIndexedByte), 0u);
    }
}

// The present core voltage after the regulator settled: 2 s, 3 s on the ICH5, on the test's
// clock, with the monitor read at its end.
TEST(GpioVoltages, CurrentVcoreWaitsThenReadsTheMonitor) {
    for (const LeafBoard* which : {&kIch2, &kIch5, &kVt8237, &kSis}) {
        SCOPED_TRACE(which->leaf);
        Rig rig(*which);
        ASSERT_TRUE(rig.detected);
        rig.leaf->RaiseVcore();
        double expected = 0;
        ASSERT_TRUE(Support.HwMonitor->GetVCoreA(expected));
        rig.board.ClearTraffic();
        uint32_t start = rig.board.Board().Clock().Now();
        EXPECT_EQ(rig.leaf->GetCurrentVcore(), expected);
        uint32_t wait = which == &kIch5 ? 3000 : 2000;
        EXPECT_EQ(rig.board.Board().Clock().Now() - start, wait);
        board::AccessLog& log = rig.board.Machine().Log();
        ASSERT_GT(log.Count(), 0u);
        EXPECT_EQ(log.At(log.Count() - 1).time, start + wait);
        EXPECT_NEAR(expected, rig.board.MonitorCoreMv() / 1000.0, 0.011);  // 16-mV counts
    }
}

TEST(GpioVoltagesRealTime, CurrentVcoreSleepsOnTheCallingThread) {
    Rig rig(kIch2);
    Seam().Sleep = RealSeam().Sleep;
    DWORD start = GetTickCount();
    double volts = rig.leaf->GetCurrentVcore();
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 1980u);
    EXPECT_LT(elapsed, 4000u);
    EXPECT_EQ(volts, 1.46);  // 1450 mV is 91 counts of 16 mV
}

// Where there is no reading in volts, no nominal voltage either: nothing to raise from, and no
// wait for a reading that will not come.
TEST(GpioMends, NoReadingNoDefaultNoWait) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "no monitor" : "VCoreA off");
        GpioBoard board("gic-865pe", "GIC");
        if (variant == 0) {
            delete Support.HwMonitor;
            Support.HwMonitor = nullptr;
        } else {
            board.Setting("VCoreA", "0");
        }
        ICH5GpioVoltIo leaf;
        ASSERT_TRUE(leaf.Detect());
        EXPECT_EQ(leaf.DefaultVcore, 0.0);
        board.ClearTraffic();
        uint32_t before = board.Board().Clock().Now();
        EXPECT_EQ(leaf.GetCurrentVcore(), 0.0);
        EXPECT_EQ(board.Board().Clock().Now(), before);
        leaf.RaiseVcore();
        leaf.RestoreVcore();
        EXPECT_TRUE(board.Writes().empty());
    }
}

TEST(GpioMends, NoNominalVoltageWritesNothing) {
    const double cases[] = {0.0, -1.5, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (double d : cases) {
        SCOPED_TRACE(d);
        Rig rig(kIch4);
        rig.leaf->DefaultVcore = d;
        rig.leaf->RaiseVcore();
        rig.leaf->RestoreVcore();
        rig.leaf->SetVcore(1.7);
        EXPECT_TRUE(rig.board.Writes().empty());
    }
    // A step whose rise is -100 percent or less leaves nothing to divide by.
    GpioSection section;
    section.vcoreList = "10,5,3,-100";
    Rig rig(kIch4, section);
    EXPECT_EQ(rig.leaf->DefaultVcore, 0.0);
    rig.leaf->RestoreVcore();
    EXPECT_TRUE(rig.board.Writes().empty());
}

// A base of 0 is no block: no port is touched (on the SiS the pin bytes would be the keyboard
// controller's ports 0x64 and 0x65), a step reads as 0.
TEST(GpioMends, BaseZeroTouchesNoPort) {
    struct Case {
        const LeafBoard* leaf;
        uint8_t device, function, reg;
    } cases[] = {{&kIch5, 31, 0, 0x58}, {&kVt8235, 17, 0, 0x88}, {&kSis, 0, 0, 0x68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf->leaf);
        Rig rig(*c.leaf);
        rig.board.MoveBase(c.device, c.function, c.reg, 0x0001);
        EXPECT_EQ(rig.leaf->GetVcoreStep(), 0);
        EXPECT_EQ(rig.leaf->GetVdimmStep(), 0);
        rig.leaf->SetVcoreStep(3);
        rig.leaf->SetVdimmStep(3);
        EXPECT_EQ(rig.board.Traffic(), Strings(4, c.leaf->base));
    }
}

// A write is built only on a byte that was read.
TEST(GpioMends, FailedReadWritesNothing) {
    for (const LeafBoard* which : {&kIch2, &kIch5, &kSis}) {
        SCOPED_TRACE(which->leaf);
        Rig rig(*which);
        auto& faults = rig.board.Machine().Faults();
        ASSERT_TRUE(faults.Inject(board::FaultRejectCode, driver_request::ReadPortByte, 1));
        rig.leaf->SetVcoreStep(0);
        ASSERT_TRUE(faults.Inject(board::FaultRejectCode, driver_request::ReadPortByte, 1));
        rig.leaf->SetVdimmStep(0);
        EXPECT_TRUE(rig.board.Writes().empty());
        EXPECT_EQ(rig.board.Block().CoreSelect(), 3);
    }
}

// The base is read again for every step read and write: a block the BIOS moved is followed.
TEST(GpioSteps, TheBaseIsReadEveryTime) {
    Rig rig(kIch4);
    rig.leaf->SetVcoreStep(1);
    rig.board.MoveBase(31, 0, 0x58, 0x0C01);
    rig.leaf->SetVcoreStep(2);
    EXPECT_EQ(rig.board.Block().Base(), 0x0C00);
    EXPECT_EQ(rig.board.Block().CoreSelect(), 2);
    EXPECT_EQ(rig.leaf->GetVcoreStep(), 2);
}

TEST(GpioLists, ParsedAsDecimalNumbersWhateverTheLocale) {
    struct Case {
        const char* text;
        double entries[4];
        int numbers;  // entries the list gave as numbers
    } cases[] = {
        {"10,5,3,0", {10, 5, 3, 0}, 4},
        {",,10,,5,", {10, 5, 0, 0}, 2},
        {" 2.5x,abc,\t1e1,7,9", {2.5, 0, 10, 7}, 3},
        {"0x10,inf,nan,-3.5", {0, 0, 0, -3.5}, 2},
        {"1e999,+2.,.5,1.5e", {0, 2, 0.5, 1.5}, 3},
        {"2,5", {2, 5, 0, 0}, 2},
        {"", {0, 0, 0, 0}, 0},
        {"-,.,e5,1.2.3", {0, 0, 0, 1.2}, 1},
        {"1,2,3,4,x", {1, 2, 3, 4}, 4},
    };
    char saved = DecimalSeparator;
    DecimalSeparator = ',';
    for (const Case& c : cases) {
        double entries[4] = {9, 9, 9, 9};
        EXPECT_EQ(GpioPinVoltIo::ParseStepList(c.text, entries), c.numbers) << c.text;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(entries[i], c.entries[i]) << c.text << " " << i;
    }
    DecimalSeparator = saved;
}

// A list that does not give four steps in its voltage's range leaves that voltage's control off,
// the key notwithstanding: no pin is driven to a step the list does not know.
TEST(GpioLists, ControlNeedsFourUsableSteps) {
    struct Case {
        const char* list;  // both keys; null: absent
        bool core, dimm;   // the control is on
    } cases[] = {
        {"10,5,3,0", true, false},  // 0 V is no DIMM voltage
        {"2.5,2.6,2.7,2.8", true, true},
        {"2.8,2.5,2.6,2.7,1e308", true, true},  // pieces after the fourth are ignored
        {"99.5,5,3,0.5", true, false},
        {"4.9,2.6,2.7,2.8", true, true},
        {"5,2.6,2.7,2.8", true, false},  // the DIMM at the 5-V rail
        {"100,5,3,1", false, false},     // a core doubled
        {"0,0,0,0.1", true, false},
        {nullptr, false, false},
        {"", false, false},
        {",,,", false, false},
        {"2.5,2.6,2.7", false, false},
        {"2.5,2.6,,2.7", false, false},
        {"2.5,2.6,2.7,x", false, false},
        {"2.5,2.6,2.7,-2.8", false, false},
        {"0,0,0,0", false, false},
        {"nan,2.6,2.7,2.8", false, false},
        {"1e308,2.6,2.7,2.8", false, false},
        {"1e999,2.6,2.7,2.8", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "absent");
        GpioSection section;
        section.vcoreList = c.list;
        section.vdimmList = c.list;
        Rig rig(kIch4, section);
        ASSERT_TRUE(rig.detected);
        EXPECT_EQ(rig.leaf->VcoreEnabled, c.core);
        EXPECT_EQ(rig.leaf->VdimmEnabled, c.dimm);
        // A restore under control always writes its step.
        rig.leaf->RaiseVcore();
        rig.leaf->RestoreVcore();
        EXPECT_EQ(rig.board.Writes().empty(), !c.core);
        rig.board.ClearTraffic();
        rig.leaf->RaiseVdimm();
        rig.leaf->RestoreVdimm();
        EXPECT_EQ(rig.board.Writes().empty(), !c.dimm);
        if (!c.core) {
            EXPECT_EQ(rig.leaf->DefaultVcore, 0.0);
        }
        if (!c.dimm) {
            EXPECT_EQ(rig.leaf->GetVdimm(), 0.0);
        }
    }
}

// The leaves in the order ICH2, ICH4, ICH5, VT8235, VT8237, SiS: each board's own is found and
// named.
TEST(GpioDetection, EachBoardFindsItsLeaf) {
    struct Case {
        const LeafBoard* leaf;
        const char* name;
        const char* description;
    } cases[] = {
        {&kIch2, "Intel ICH2", "Intel ICH2 GPIO Overvoltage Controller."},
        {&kIch4, "Intel ICH4", "Intel ICH4 GPIO Overvoltage Controller."},
        {&kIch5, "Intel ICH5", "Intel ICH5 GPIO Overvoltage Controller."},
        {&kVt8235, "VIA VT8235", "VIA VT8235 GPIO Overvoltage Controller."},
        {&kVt8237, "VIA VT8237", "VIA VT8237 GPIO Overvoltage Controller."},
        {&kSis, "SiS 962/3", "SiS 962/3 GPIO Overvoltage Controller."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf->leaf);
        GpioBoard board(c.leaf->preset, c.leaf->model);
        Support.DetectVoltageControl();
        ASSERT_NE(Support.GpioVolt, nullptr);
        EXPECT_STREQ(Support.GpioVolt->GetName().c_str(), c.name);
        EXPECT_STREQ(Support.GpioVolt->GetDescription().c_str(), c.description);
        EXPECT_GT(Support.GpioVolt->DefaultVcore, 1.0);
        // Only the one found read the pins: one base read for its default.
        Strings traffic = board.Traffic();
        EXPECT_EQ(std::count(traffic.begin(), traffic.end(), c.leaf->base), 1);
    }
}

// The first candidate, the ICH2's, would read the vendor word of 0:31.0.
bool NoGpioCandidateAsked(GpioBoard& board) {
    for (const std::string& t : board.Traffic())
        if (t == "cfg 31.0:00" || t[0] == 'r' || t[0] == 'w') return false;
    return true;
}

TEST(GpioDetection, NotTriedUnlessAskedForAndNeeded) {
    for (const char* absent : {static_cast<const char*>("0"), static_cast<const char*>(nullptr)}) {
        GpioBoard board("gic-865pe", "GIC");
        board.Setting("GPIOOverVolt", absent);
        Support.DetectVoltageControl();
        EXPECT_EQ(Support.GpioVolt, nullptr);
        EXPECT_TRUE(NoGpioCandidateAsked(board));
    }
    // The default board's jumper-free controller answers first.
    SMBusHostKind = 0;
    GpioBoard board("cjw-865pe", "CJW9XE");
    Support.SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
    Support.DetectMch();
    board.ClearTraffic();
    Support.DetectVoltageControl();
    EXPECT_NE(Support.OverclkIo, nullptr);
    EXPECT_EQ(Support.GpioVolt, nullptr);
    EXPECT_TRUE(NoGpioCandidateAsked(board));
    CloseHandle(Support.SMBusSemaphore);
    Support.SMBusSemaphore = 0;
    SMBusHostKind = 0;
}

// The manager's start on the in-process board as far as the voltage controllers, undone at the
// end: the driver, the BIOS identification and the board model cut from it, the monitor, the
// search.
struct StartToVoltageControl {
    StartToVoltageControl() {
        Support.IsWinNT = true;
        Support.DriverHandle = InProcessBoard::Handle();
        Support.ReadBiosIdString();
        Support.DeriveBoardModel();
        Support.DetectHwMonitor();
        Support.DetectVoltageControl();
    }
    ~StartToVoltageControl() {
        Support.ReleaseChips();
        Support.BiosIdString = Support.BoardModel = "";
        Support.DriverHandle = 0;
        Support.IsWinNT = false;
    }
};

// The section of its users that the run command adds to the utility's settings file, written as
// boardctl prints it: it names the model that the board's BIOS gives and switches the pins'
// controller on, which then raises the regulators and restores them.
void ShiftsWithItsOwnSection(const board::Preset& preset) {
    ASSERT_NE(preset.settings, nullptr);
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.Entered());
    ASSERT_TRUE(ScratchFolder::Write(preset.settings));
    InProcessBoard board(preset.name);
    StartToVoltageControl start;
    ASSERT_NE(Support.GpioVolt, nullptr) << "board model " << Support.BoardModel.c_str();
    board::SouthBridgeGpio& pins = *board::GpioBlockOf(board.Machine());
    const uint32_t core = pins.CoreMv(), dimm = pins.DimmMv();
    Support.VoltShiftOn();
    EXPECT_GT(pins.CoreMv(), core);
    if (Support.ReadIniInt(Support.BoardModel, "GPIOOverVdimm", 0)) {
        EXPECT_GT(pins.DimmMv(), dimm);
    }
    Support.VoltShiftOff();
    EXPECT_EQ(pins.CoreMv(), core);
    EXPECT_EQ(pins.DimmMv(), dimm);
}

// Every board whose regulators hang on GPIO pins.
TEST(GpioDetection, TheBoardsOwnSectionSwitchesTheShiftOn) {
    int boards = 0;
    for (uint32_t i = 0; i < board::PresetCount(); ++i) {
        const board::Preset& preset = board::PresetAt(i);
        if (!preset.gpioVoltage) continue;
        SCOPED_TRACE(preset.name);
        ShiftsWithItsOwnSection(preset);
        ++boards;
    }
    EXPECT_GT(boards, 0);
}

// The manager's voltage operations on the controller it found: the shift on and off through the
// pins, the voltages read back through the monitor and the DIMM list.
TEST(GpioDetection, ManagerShiftsThroughThePins) {
    GpioBoard board("gic-865pe", "GIC");
    Support.DetectVoltageControl();
    ASSERT_NE(Support.GpioVolt, nullptr);
    EXPECT_EQ(Support.GpioVolt->DefaultVcore, 1.6);
    Support.VoltShiftOn();
    Support.ReadVoltages();
    EXPECT_EQ(board.Block().CoreSelect(), 2);  // 1.675 V: a rise of 4.7 percent
    EXPECT_EQ(board.MonitorCoreMv(), 1648);
    EXPECT_EQ(Support.CoreVoltage, 1.65);
    EXPECT_EQ(Support.DimmVoltage, 2.6);
    Support.VoltShiftOff();
    Support.ReadVoltages();
    EXPECT_EQ(board.MonitorCoreMv(), 1600);
    EXPECT_EQ(Support.CoreVoltage, 1.6);
    EXPECT_EQ(Support.DimmVoltage, 2.5);
    Support.CoreVoltage = Support.DimmVoltage = 0;
}

}  // namespace
