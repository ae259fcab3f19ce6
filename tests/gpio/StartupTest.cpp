// The manager's start-up in process on boards that shift their voltages through south-bridge GPIO
// pins, from the BIOS identification on: what the board's regulators give after the start, for
// every kind of step list a user's section may hold. A voltage whose list does not describe four
// steps is left alone at every start, whatever "VoltShift" says; a voltage with a full list is
// restored or raised as stored.
#include <gtest/gtest.h>

#include <windows.h>
#include <cmath>
#include <string>
#include <vector>

#include "board/clockgen/ClockChips.h"
#include "board/voltage/GpioBlocks.h"
#include "board/voltage/SouthBridgeGpio.h"
#include "hardware/manager/MSupport.h"
#include "hardware/voltage/GpioVoltIo.h"
#include "mgrops/ScratchFolder.h"
#include "support/InProcessBoard.h"
#include "support/StandInDriver.h"

MSupport Support(MSupport::Idle);

namespace {

struct Board {
    const char* preset;
    const char* model;        // the section the manager derives from the BIOS identification
    bool dimmKey;             // the section switches DIMM control on
    uint32_t coreMv, dimmMv;  // as the board powers on
};

// The SiS 963 board drives both voltages; the ICH2 board only its core (its DIMM shares the pins).
const Board kGsa = {"gsa-sis648", "GSA", true, 1500, 2500};
const Board kGia = {"gia-845", "GIA", false, 1450, 2500};

const char kFullCore[] = "10,5,3,0";
const char kFullDimm[] = "2.5,2.6,2.7,2.8";

// Lists that give fewer than four usable steps, for both voltages alike.
struct BrokenList {
    const char* kind;
    const char* text;  // null: the key is absent
};
const BrokenList kBrokenLists[] = {
    {"missing", nullptr},
    {"empty", ""},
    {"garbage", "abc,x?,--,."},
    {"negative", "-10,-5,-3,-1"},
    {"zeros", "0,0,0,0"},
    {"NaN", "nan,NaN,nan,nan"},
    {"1e308", "1e308,1e308,1e308,1e308"},
    {"three values", "10,5,3"},
};

class GpioStartup : public ::testing::Test {
protected:
    struct Outcome {
        bool coreOn, dimmOn;
        uint32_t coreMv, dimmMv;  // the regulators' outputs after the start
        double core, dimm;        // what the manager read
    };

    // One start of the utility on a freshly powered board, the settings written first.
    Outcome Start(const Board& which, const char* coreList, const char* dimmList,
                  const char* voltShift) {
        ScratchFolder folder;
        EXPECT_TRUE(folder.Entered());
        Write(which.model, "GPIOOverVolt", "1");
        Write(which.model, "GPIOOverVcore", "1");
        Write(which.model, "GPIOOverVdimm", which.dimmKey ? "1" : nullptr);
        Write(which.model, "GPIOOverVcoreList", coreList);
        Write(which.model, "GPIOOverVdimmList", dimmList);
        Write("Overclock", "VoltShift", voltShift);
        InProcessBoard board(which.preset);
        StandInDriver::Start(Support);
        Outcome out = {};
        EXPECT_EQ(Support.BoardModel, which.model);
        board::SouthBridgeGpio* block = board::GpioBlockOf(board.Machine());
        EXPECT_NE(Support.GpioVolt, nullptr);
        if (block && Support.GpioVolt) {
            out = {Support.GpioVolt->VcoreEnabled,
                   Support.GpioVolt->VdimmEnabled,
                   block->CoreMv(),
                   block->DimmMv(),
                   Support.CoreVoltage,
                   Support.DimmVoltage};
        }
        Stop();
        return out;
    }
    static void Stop() {
        Support.Shutdown();
        if (InstanceMutex) CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
    void TearDown() override { Stop(); }
    static void Write(const char* section, const char* key, const char* value) {
        WritePrivateProfileStringA(section, key, value, ".\\qvpanel.ini");
    }
};

// Every kind of unusable list: the control of that voltage is off, nothing moves and the manager
// reads nothing for it, with the shift absent and stored on.
TEST_F(GpioStartup, UnusableListsLeaveTheVoltagesAlone) {
    const struct {
        const Board* board;
        const char* voltShift;  // null: absent
    } starts[] = {{&kGsa, nullptr}, {&kGia, nullptr}, {&kGia, "1"}};
    for (const auto& start : starts) {
        for (const BrokenList& list : kBrokenLists) {
            SCOPED_TRACE(std::string(start.board->preset) + ", " + list.kind +
                         " lists, VoltShift " + (start.voltShift ? start.voltShift : "absent"));
            Outcome out = Start(*start.board, list.text, list.text, start.voltShift);
            EXPECT_FALSE(out.coreOn);
            EXPECT_FALSE(out.dimmOn);
            EXPECT_EQ(out.coreMv, start.board->coreMv);
            EXPECT_EQ(out.dimmMv, start.board->dimmMv);
            EXPECT_EQ(out.core, 0.0);
            EXPECT_EQ(out.dimm, 0.0);
        }
    }
}

// A full list keeps its voltage under control beside a broken one of the other voltage.
TEST_F(GpioStartup, FullListsShiftAsStored) {
    struct Case {
        const Board* board;
        const char *coreList, *dimmList, *voltShift;
        bool coreOn, dimmOn;
        uint32_t coreMv, dimmMv;
    } cases[] = {
        {&kGsa, kFullCore, kFullDimm, nullptr, true, true, 1500, 2500},
        {&kGsa, kFullCore, kFullDimm, "1", true, true, 1650, 2700},
        {&kGsa, kFullCore, "1e308,1e308,1e308,1e308", "1", true, false, 1650, 2500},
        {&kGsa, "10,5,3", kFullDimm, "1", false, true, 1500, 2700},
        {&kGia, kFullCore, nullptr, nullptr, true, false, 1450, 2500},
        {&kGia, kFullCore, nullptr, "1", true, false, 1525, 2700},  // the pins it shares
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board->preset) + ", " + c.coreList + " / " +
                     (c.dimmList ? c.dimmList : "no DIMM list") + ", VoltShift " +
                     (c.voltShift ? c.voltShift : "absent"));
        Outcome out = Start(*c.board, c.coreList, c.dimmList, c.voltShift);
        EXPECT_EQ(out.coreOn, c.coreOn);
        EXPECT_EQ(out.dimmOn, c.dimmOn);
        EXPECT_EQ(out.coreMv, c.coreMv);
        EXPECT_EQ(out.dimmMv, c.dimmMv);
        // The monitor counts in steps of 16 mV; the DIMM is its list's value.
        EXPECT_NEAR(out.core, c.coreOn ? c.coreMv / 1000.0 : 0.0, 0.011);
        EXPECT_DOUBLE_EQ(out.dimm, c.dimmOn ? c.dimmMv / 1000.0 : 0.0);
    }
}

}  // namespace
