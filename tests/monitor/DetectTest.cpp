// The manager's search for the hardware monitor on every board, and the identification sequences
// of the five candidates as the board's access log shows them.
#include <gtest/gtest.h>

#include "MonitorBoard.h"
#include "board/monitor/IteSuperIo.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "hardware/monitor/IT8712FIo.h"

namespace {

using Strings = std::vector<std::string>;

Strings Joined(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Bank 0 with the vendor id's high byte, the chip id, both vendor bytes.
const Strings kWinbondDetect = {"w4E:80", "r58", "r4F", "w4E:00", "r4F"};
const Strings kIteKey = {"out 2E:87", "out 2E:01", "out 2E:55", "out 2E:55"};

// The key, the chip id (its second byte only after a first byte of 0x87), and the way out: bit 1
// of configuration register 2 set on top of what it read.
Strings IteDetect(const char* firstByte, const char* secondByte, const char* control,
                  const char* exit) {
    Strings steps = kIteKey;
    steps.push_back("out 2E:20");
    steps.push_back(std::string("in 2F:") + firstByte);
    if (secondByte) {
        steps.push_back("out 2E:21");
        steps.push_back(std::string("in 2F:") + secondByte);
    }
    steps.push_back("out 2E:02");
    steps.push_back(std::string("in 2F:") + control);
    steps.push_back(std::string("out 2F:") + exit);
    return steps;
}

// Every board is searched as the start-up searches it; the chip found is the one the board
// carries, and the release of the chips takes it.
TEST(Detection, FindsTheSuperIoOfEveryBoard) {
    for (uint32_t i = 0; i < board::PresetCount(); ++i) {
        const board::Preset& preset = board::PresetAt(i);
        SCOPED_TRACE(preset.name);
        MonitorBoard board(preset.name, "");
        Support.DetectHwMonitor();
        if (!preset.superIo) {
            EXPECT_EQ(Support.HwMonitor, nullptr);
            continue;
        }
        ASSERT_NE(Support.HwMonitor, nullptr);
        EXPECT_STREQ(Support.HwMonitor->GetName().c_str(), preset.superIo);
        Support.ReleaseChips();
        EXPECT_EQ(Support.HwMonitor, nullptr);
    }
}

TEST(Detection, SecondWinbondAfterTheFirstFailed) {
    MonitorBoard board("hzk-845", "HZK");
    Support.DetectHwMonitor();
    ASSERT_NE(Support.HwMonitor, nullptr);
    EXPECT_STREQ(Support.HwMonitor->GetName().c_str(), "W83697HF");
    EXPECT_EQ(board.Traffic(), Joined({kWinbondDetect, kWinbondDetect}));
}

// Each ITE candidate leaves the configuration mode, so the next one opens it again with the
// whole key; the IT8705F is found after the IT8712F did not recognise it, and the IT8722F is never
// asked.
TEST(Detection, IteChipsEnterAndAlwaysLeaveTheConfiguration) {
    MonitorBoard board("pvx-p4x400", "PVX");
    Support.DetectHwMonitor();
    ASSERT_NE(Support.HwMonitor, nullptr);
    EXPECT_STREQ(Support.HwMonitor->GetName().c_str(), "IT8705F");
    EXPECT_STREQ(Support.HwMonitor->GetDescription().c_str(),
                 "ITE Environment Control Low Pin Count Input/Output");
    EXPECT_EQ(board.Traffic(),
              Joined({kWinbondDetect, kWinbondDetect, IteDetect("87", "05", "00", "02"),
                      IteDetect("87", "05", "00", "02")}));
    EXPECT_FALSE(static_cast<board::IteSuperIo&>(board.Chip()).Configuring());
}

// Ports that nothing claims read 0xFF: every candidate fails, the ITE ones without asking for the
// second id byte, and still write their way out.
TEST(Detection, NoSuperIoLeavesTheMonitorUnset) {
    MonitorBoard board("cjw-865pe", "CJW9XE", "");
    Support.DetectHwMonitor();
    EXPECT_EQ(Support.HwMonitor, nullptr);
    Strings nothing = IteDetect("FF", nullptr, "FF", "FF");
    EXPECT_EQ(board.Traffic(), Joined({kWinbondDetect, kWinbondDetect, nothing, nothing, nothing}));
}

// A failed identification read counts as 0, no chip's id: the IT8712F is not recognised, and the
// way out is written all the same (the chip, which took the key, waits for it again).
TEST(Detection, FailedReadsOfTheIdAnswerFalseAndStillLeave) {
    MonitorBoard board("cjw-865pe", "CJW9XE");
    board.Machine().Faults().Inject(board::FaultRejectCode, 0x22604C, 0);  // port byte reads
    IT8712FIo chip;
    EXPECT_FALSE(chip.Detect());
    EXPECT_EQ(board.Traffic(), Joined({kIteKey, {"out 2E:20", "out 2E:02", "out 2F:02"}}));
    EXPECT_FALSE(static_cast<board::IteSuperIo&>(board.Chip()).Configuring());
}

}  // namespace
