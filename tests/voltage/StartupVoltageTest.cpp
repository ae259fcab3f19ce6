// The manager's start-up with a jumper-free voltage controller, in process: the stored
// "VoltShift" decides whether both voltages are raised or put back to their defaults, and the
// manager then holds what the chip gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoltageBoard.h"
#include "board/voltage/VoltageChips.h"
#include "hardware/access/IOInterface.h"
#include "hardware/manager/MSupport.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "support/StandInDriver.h"
#include "tests/mgrops/ScratchFolder.h"

MSupport Support(MSupport::Idle);

namespace {

class StartupVoltage : public ::testing::Test {
protected:
    // Each start is a new process's: the host search runs again on the board in place.
    void Start() {
        SMBusHostKind = 0;
        SMBusBasePort = 0;
        StandInDriver::Start(Support);
    }
    static void Stop() {
        Support.Shutdown();
        if (InstanceMutex) CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
    void TearDown() override { Stop(); }
    static void Write(const char* key, const char* value) {
        WritePrivateProfileStringA("Overclock", key, value, ".\\qvpanel.ini");
    }
};

// The 865PE board's ATXP3 for a processor of 1.5 V, found with the chip raised by an earlier run
// that was not reset (core 0x28, DIMM select 2.7 V).
TEST_F(StartupVoltage, StoredShiftRaisesOtherwiseRestores) {
    struct Case {
        const char* voltShift;  // null: absent
        const char* vid;        // the write to the VID register
        const char* dimm;       // the write to register 6
        uint32_t coreMv, dimmMv;
        double core, dimm_;
    } cases[] = {
        {"1", "w00:28", "w06:02", 1650, 2700, 1.65, 2.7},
        {"0", "w00:2E", "w06:06", 1500, 2500, 1.5, 2.5},
        {nullptr, "w00:2E", "w06:06", 1500, 2500, 1.5, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voltShift ? c.voltShift : "absent");
        ScratchFolder folder;
        ASSERT_TRUE(folder.Entered());
        Write("VoltShift", c.voltShift);
        InProcessBoard board;
        board::SmbusBus& bus = board.Machine().Smbus();
        ASSERT_TRUE(bus.WriteByteData(board::kVoltageChipAddress, 0, 0x28));
        ASSERT_TRUE(bus.WriteByteData(board::kVoltageChipAddress, 6, 0x02));
        bus.ClearLog();
        Start();
        ASSERT_NE(Support.OverclkIo, nullptr);
        std::vector<std::string> writes;
        for (const std::string& t : VoltageTraffic(bus))
            if (t[0] == 'w') writes.push_back(t);
        EXPECT_EQ(writes, (std::vector<std::string>{c.vid, "w05:00", c.dimm}));
        board::AttansicVoltageChip* chip = board::VoltageChipOf(board.Machine());
        EXPECT_EQ(chip->CoreMv(), c.coreMv);
        EXPECT_EQ(chip->DimmMv(), c.dimmMv);
        EXPECT_DOUBLE_EQ(Support.CoreVoltage, c.core);
        EXPECT_DOUBLE_EQ(Support.DimmVoltage, c.dimm_);
        Stop();
        EXPECT_EQ(Support.OverclkIo, nullptr);
    }
}

// Every board that carries a controller, from its BIOS identification on: the model found, the
// register it programs and the raise from the processor's own voltage.
TEST_F(StartupVoltage, EachBoardsControllerIsFoundAndRaised) {
    struct Case {
        const char* preset;
        const char* controller;
        const char* vid;  // the raise as the chip saw it
        uint32_t coreMv;
    } cases[] = {
        {"cjwv-845pe", "ATXP3", "w00:27", 1675}, {"hzk-845", "ATXP3", "w00:20", 1850},
        {"hzr-875p", "ATXP3", "w00:32", 1400},   {"pvx-p4x400", "ATXP3", "w00:28", 1650},
        {"kvt-kt600", "ATXP1", "w00:26", 1700},  {"nfs-nforce2", "ATXP1", "w0A:27", 1675},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        ScratchFolder folder;
        ASSERT_TRUE(folder.Entered());
        Write("VoltShift", "1");
        InProcessBoard board(c.preset);
        board::SmbusBus& bus = board.Machine().Smbus();
        bus.ClearLog();
        Start();
        ASSERT_NE(Support.OverclkIo, nullptr);
        EXPECT_EQ(Support.OverclkIo->GetName(), c.controller);
        std::vector<std::string> writes;
        for (const std::string& t : VoltageTraffic(bus))
            if (t[0] == 'w') writes.push_back(t);
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes[0], c.vid);
        board::AttansicVoltageChip* chip = board::VoltageChipOf(board.Machine());
        EXPECT_EQ(chip->CoreMv(), c.coreMv);
        EXPECT_EQ(chip->DimmMv(), 2700u);
        EXPECT_DOUBLE_EQ(Support.CoreVoltage, c.coreMv / 1000.0);
        EXPECT_DOUBLE_EQ(Support.DimmVoltage, 2.7);
        Stop();
    }
}

}  // namespace
