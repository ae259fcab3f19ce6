// The ICS clock chips on the virtual board, on the wire (the SMBus) only: power-on state from
// the straps, the PLL outputs, the 950910's programming enable, the watchdog and its reset.
#include <gtest/gtest.h>
#include "board/Machine.h"
#include "board/clockgen/ClockChips.h"
#include "board/clockgen/IcsClockChip.h"

namespace {

uint32_t now = 0;
uint32_t Clock(void*) { return now; }

class IcsChipTest : public ::testing::Test {
protected:
    void Load(const char* preset) {
        now = 0;
        machine.SetClock(Clock, nullptr);
        ASSERT_TRUE(machine.LoadPreset(preset));
        chip = board::ClockChipOf(machine);
        ASSERT_NE(chip, nullptr);
    }
    void Write(uint8_t reg, uint8_t value) {
        ASSERT_TRUE(machine.Smbus().WriteBlock(0xD2, reg, &value, 1));
    }
    uint8_t Read(uint8_t reg) {
        uint8_t data[255] = {}, count = 0;
        EXPECT_TRUE(machine.Smbus().ReadBlock(0xD2, reg, data, count));
        return data[0];
    }
    void Pass(uint32_t ms) {
        now += ms;
        chip->Tick(now);
        chip = board::ClockChipOf(machine);
    }
    board::Machine machine;
    board::IcsClockChip* chip = nullptr;
};

// Each board's chip powers on at the frequency of its straps, reports the identity that sets it
// apart from its neighbours, and a block read sends the power-on byte count.
TEST_F(IcsChipTest, PowersOnAtTheStrappedFrequency) {
    struct Case {
        const char* preset;
        const char* model;
        uint8_t id6, id7;
        uint32_t strapKHz;
    };
    const Case cases[] = {
        {"cjw-865pe", "ICS950218", 0x21, 0x28, 200000},
        {"cjwv-845pe", "ICS950218", 0x21, 0x28, 133300},
        {"hzk-845", "ICS950218", 0x21, 0x28, 100000},
        {"hzr-875p", "ICS950218", 0x21, 0x28, 133300},
        {"pxe-p4x266e", "ICS950905", 0x11, 0xFF, 100000},
        {"pvx-p4x400", "ICS950910", 0x01, 0x10, 133330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        Load(c.preset);
        EXPECT_STREQ(chip->Model(), c.model);
        EXPECT_EQ(chip->StrapKHz(), c.strapKHz);
        EXPECT_NEAR(double(chip->CpuKHz()), double(c.strapKHz), 100.0);
        EXPECT_LE(chip->AgpKHz(), 68000u);
        EXPECT_LE(chip->PciKHz(), 34000u);
        uint8_t data[255] = {}, count = 0;
        ASSERT_TRUE(machine.Smbus().ReadBlock(0xD2, 0, data, count));
        EXPECT_EQ(count, 0x12);
        EXPECT_EQ(data[6], c.id6);
        EXPECT_EQ(data[7], c.id7);
        Write(7, 0x00);  // identity is read-only
        EXPECT_EQ(Read(7), c.id7);
    }
}

TEST_F(IcsChipTest, StrapsAreLatchedWhereEachModelKeepsThem) {
    Load("hzk-845");  // ICS950218, FS 29: byte 1 holds FS, byte 0 bit 7 clear
    EXPECT_EQ(chip->Register(0), 0x00);
    EXPECT_EQ(chip->Register(1), 29);
    Load("pxe-p4x266e");  // ICS950905, FS 29 = 1 1101b: byte 1 bit 2, byte 4 bits 7:4
    EXPECT_EQ(chip->Register(1) & 0x04, 0x04);
    EXPECT_EQ(chip->Register(4) & 0xF0, 0xD0);
    Write(4, 0x00);
    EXPECT_EQ(chip->Register(4) & 0xF0, 0xD0);
}

// cpu = 14.31818 x (N + 8) / (cpu divider x (M + 2)); AGP and PCI from the same VCO.
TEST_F(IcsChipTest, OutputsFollowTheFeedbackDivider) {
    Load("hzk-845");
    const uint8_t pll[] = {0x19 | 0x80, 0x71};  // M 25, N 0x171 = 369
    ASSERT_TRUE(machine.Smbus().WriteBlock(0xD2, 11, pll, 2));
    EXPECT_EQ(chip->CpuKHz(), 99962u);  // 14318.18 x 377 / 54
    Write(12, 0x98);                    // N = 408
    EXPECT_EQ(chip->CpuKHz(), 110303u);
    EXPECT_EQ(chip->AgpKHz(), 73535u);  // VCO / 3
    EXPECT_EQ(chip->PciKHz(), 36768u);  // VCO / 6
}

// The 950910 runs on its straps until byte 10 bit 7 hands the PLL to bytes 11 and 12.
TEST_F(IcsChipTest, Ics950910FollowsBytes11And12OnlyWhenProgrammingIsEnabled) {
    Load("pvx-p4x400");
    uint32_t strapped = chip->CpuKHz();
    Write(12, uint8_t(chip->Register(12) + 20));
    EXPECT_EQ(chip->CpuKHz(), strapped);
    Write(10, 0x80);
    EXPECT_GT(chip->CpuKHz(), strapped + 6000);
}

// Armed by its enable bits with 290 ms steps; setting the bits again changes nothing; clearing
// and setting them starts the count anew; expiry resets the whole board and is counted.
TEST_F(IcsChipTest, WatchdogCountsFromTheArmAndResetsTheBoard) {
    struct Case {
        const char* preset;
        uint8_t mask;
    };
    const Case cases[] = {{"cjw-865pe", 0x40}, {"pxe-p4x266e", 0x60}, {"pvx-p4x400", 0x60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        machine.Restore("watchdog_resets", 0);
        Load(c.preset);
        uint32_t powerOns = machine.PowerOnCount();
        Write(12, 0x20);                    // a changed clock, lost at the reset
        Write(9, 137);                      // 39.73 s
        Write(10, uint8_t(c.mask & 0x20));  // only part of the enable bits (or none)
        EXPECT_FALSE(chip->WatchdogArmed());
        Write(10, c.mask);
        EXPECT_TRUE(chip->WatchdogArmed());
        Pass(30000);
        Write(10, c.mask);  // the same bits again: no restart
        Pass(9000);
        EXPECT_EQ(chip->WatchdogLeftMs(), 730u);
        Write(10, 0x00);
        Write(10, c.mask);  // disarm and arm: the count starts again
        Pass(39000);
        EXPECT_TRUE(chip->WatchdogArmed());
        EXPECT_EQ(machine.Recall("watchdog_resets"), 0u);
        Pass(730);
        EXPECT_FALSE(chip->WatchdogArmed());
        EXPECT_EQ(machine.Recall("watchdog_resets"), 1u);
        EXPECT_EQ(machine.PowerOnCount(), powerOns + 1);
        EXPECT_EQ(chip->Register(10), 0x00);
        EXPECT_NEAR(double(chip->CpuKHz()), double(chip->StrapKHz()), 100.0);
    }
}

TEST_F(IcsChipTest, DisarmedWatchdogNeverFires) {
    Load("cjw-865pe");
    Write(9, 1);
    Write(10, 0x40);
    Write(10, 0x00);
    Pass(100000);
    EXPECT_EQ(machine.Recall("watchdog_resets"), 0u);
}

}  // namespace
