// The ICS clock chips on the virtual board, on the wire (the SMBus and the I/O ports) only:
// power-on state from the straps, the PLL outputs, the programming enables, the watchdogs (the
// chips' own and the SiS boards' port watchdog) and the reset they pull.
#include <gtest/gtest.h>
#include <vector>
#include "board/Machine.h"
#include "board/clockgen/ClockChips.h"
#include "board/clockgen/IcsClockChip.h"
#include "board/clockgen/PortWatchdog.h"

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
    void Write(uint8_t reg, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(machine.Smbus().WriteBlock(0xD2, reg, bytes.data(), uint8_t(bytes.size())));
    }
    // Time passes on the machine's clock, and every part looks at it.
    void Pass(uint32_t ms) {
        now += ms;
        machine.Tick();
        chip = board::ClockChipOf(machine);
    }
    board::Machine machine;
    board::ClockChip* chip = nullptr;
};

// Each board's chip powers on at the frequency of its straps, reports the identity that sets it
// apart from its neighbours, and a block read sends the power-on byte count.
TEST_F(IcsChipTest, PowersOnAtTheStrappedFrequency) {
    struct Case {
        const char* preset;
        const char* model;
        uint8_t id6, id7;
        uint32_t strapKHz;
        uint8_t byteCount = 0x12;
    };
    const Case cases[] = {
        {"cjw-865pe", "ICS950218", 0x21, 0x28, 200000},
        {"cjwv-845pe", "ICS950218", 0x21, 0x28, 133300},
        {"hzk-845", "ICS950218", 0x21, 0x28, 100000},
        {"hzr-875p", "ICS950218", 0x21, 0x28, 133300},
        {"pxe-p4x266e", "ICS950905", 0x11, 0xFF, 100000},
        {"pvx-p4x400", "ICS950910", 0x01, 0x10, 133330},
        {"k7v-kt400", "ICS94228", 0x11, 0x0C, 133330, 0x0F},
        {"kwr-sis740", "ICS9428", 0x11, 0x94, 133330},
        {"jpx-sis650", "ICS952005", 0x21, 0x05, 133600},
        {"kqx-sis651", "ICS952001", 0x21, 0x01, 133330},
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
        EXPECT_EQ(count, c.byteCount);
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
    Load("kwr-sis740");  // ICS9428 on the ICS950905's layout, FS 3
    EXPECT_EQ(chip->Register(1) & 0x04, 0x00);
    EXPECT_EQ(chip->Register(4) & 0xF0, 0x30);
    Load("k7v-kt400");  // ICS94228, FS 1 in byte 0 bits 4:0
    EXPECT_EQ(chip->Register(0), 0x01);
    Write(0, 0xFF);
    EXPECT_EQ(chip->Register(0), 0xE1);
    Load("jpx-sis650");  // ICS952005, FS 7: byte 4 bits 7:4, FS4 in bit 2
    EXPECT_EQ(chip->Register(4), 0x70);
    Write(4, 0x0F);
    EXPECT_EQ(chip->Register(4), 0x7B);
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

// The ICS94228 keeps M and N in bytes 9 and 10 (N bit 0 in byte 9 bit 7) and runs its CPU output
// at the VCO over 2; AGP and PCI take the dividers of the band the CPU clock lies in.
TEST_F(IcsChipTest, Ics94228PllInBytes9And10AndOutputsByBand) {
    struct Case {
        uint8_t m;
        uint16_t n;
        uint32_t cpuKHz, agpKHz, pciKHz;  // VCO / 2, VCO / AGP divider, VCO / PCI divider
    };
    const Case cases[] = {
        {25, 100, 28636, 57273, 14318},   // below 66.65 MHz: 1 and 4
        {25, 369, 99962, 66641, 33321},   // below 130: 3 and 6
        {25, 480, 129394, 86263, 43131},  // 3 and 6 up to the edge
        {25, 484, 130455, 65227, 32614},  // from 130: 4 and 8
        {19, 383, 133295, 66648, 33324},  // 4 and 8
        {13, 411, 199977, 79991, 39995},  // below 200: 5 and 10
        {13, 460, 223364, 74455, 37227},  // from 200: 6 and 12
    };
    Load("k7v-kt400");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "M " << int(c.m) << " N " << c.n);
        Write(9, {uint8_t(c.m | (c.n & 1 ? 0x80 : 0)), uint8_t(c.n >> 1)});
        EXPECT_EQ(chip->CpuKHz(), c.cpuKHz);
        EXPECT_EQ(chip->AgpKHz(), c.agpKHz);
        EXPECT_EQ(chip->PciKHz(), c.pciKHz);
    }
    Write(11, {0x7F, 0xFF});  // the timing hubs' PLL bytes mean nothing here
    EXPECT_EQ(chip->CpuKHz(), 223364u);
}

// Byte 4 is the ICS94228's watchdog: 0xFF counts the chip's own 45 s from the moment it is
// written over another value; 0xFF again (the write-back of the register file with a new N) does
// not start the count again; 0x7F and 0x44 stop it; expiry resets the board.
TEST_F(IcsChipTest, Ics94228WatchdogCountsFromTheFirstArm) {
    machine.Restore("watchdog_resets", 0);
    Load("k7v-kt400");
    EXPECT_EQ(chip->Register(4), 0x44);
    EXPECT_FALSE(chip->WatchdogArmed());
    Write(4, 0x7F);  // the time-out is loaded, nothing counts yet
    Pass(60000);
    EXPECT_FALSE(chip->WatchdogArmed());
    Write(4, 0xFF);
    EXPECT_EQ(chip->WatchdogLeftMs(), 45000u);
    Pass(20000);
    std::vector<uint8_t> file(12);
    for (uint8_t i = 0; i < 12; ++i) file[i] = chip->Register(i);
    file[10] = uint8_t(file[10] + 3);  // a new N, written back with byte 4 as it was read
    Write(0, file);
    EXPECT_EQ(chip->WatchdogLeftMs(), 25000u);
    Write(4, 0x44);
    EXPECT_FALSE(chip->WatchdogArmed());
    Write(4, 0xFF);  // disarm and arm: a fresh count
    Pass(44000);
    Write(4, 0x7F);
    Pass(2000);
    EXPECT_FALSE(chip->WatchdogArmed());
    EXPECT_EQ(machine.Recall("watchdog_resets"), 0u);
    Write(4, 0xFF);
    Pass(44999);
    EXPECT_EQ(machine.Recall("watchdog_resets"), 0u);
    uint32_t powerOns = machine.PowerOnCount();
    Pass(1);
    EXPECT_EQ(machine.Recall("watchdog_resets"), 1u);
    EXPECT_EQ(machine.PowerOnCount(), powerOns + 1);
    EXPECT_EQ(chip->Register(4), 0x44);
    EXPECT_NEAR(double(chip->CpuKHz()), double(chip->StrapKHz()), 100.0);
}

// The SiS boards' chips run on their straps until byte 10 bit 7 hands the PLL to bytes 11 and 12;
// their AGP and PCI are locked to the CPU clock by its band (AGP 2 x CPU / a, PCI CPU / p).
TEST_F(IcsChipTest, Ics952005FollowsItsBytesOnlyWithProgrammingEnabledAndLocksAgpAndPci) {
    for (const char* preset : {"jpx-sis650", "kqx-sis651"}) {
        SCOPED_TRACE(preset);
        Load(preset);
        uint32_t strapped = chip->CpuKHz();
        Write(12, uint8_t(chip->Register(12) + 20));
        EXPECT_EQ(chip->CpuKHz(), strapped);
        Write(10, 0x80);
        EXPECT_GT(chip->CpuKHz(), strapped + 6000);
        EXPECT_FALSE(chip->WatchdogArmed());
        Write(10, 0xE0);  // no watchdog bits in this chip
        EXPECT_FALSE(chip->WatchdogArmed());
    }
    struct Case {
        uint8_t m;
        uint16_t n;
        uint32_t cpuKHz;
        uint32_t a, p;
    };
    const Case cases[] = {
        {25, 369, 99962, 3, 3},  {25, 490, 132045, 4, 4}, {13, 323, 157977, 4, 4},
        {13, 327, 159886, 4, 4}, {13, 330, 161318, 4, 5}, {13, 337, 164659, 5, 5},
        {13, 390, 189955, 5, 5}, {13, 392, 190909, 5, 6}, {13, 411, 199977, 5, 6},
        {13, 420, 204273, 6, 6}, {25, 100, 28636, 6, 6},
    };
    Load("jpx-sis650");
    Write(10, 0x80);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "M " << int(c.m) << " N " << c.n);
        Write(11, {uint8_t(c.m | (c.n & 0x100 ? 0x80 : 0)), uint8_t(c.n & 0xFF)});
        EXPECT_EQ(chip->CpuKHz(), c.cpuKHz);
        EXPECT_NEAR(double(chip->AgpKHz()), 2.0 * c.cpuKHz / c.a, 1.0);
        EXPECT_NEAR(double(chip->PciKHz()), double(c.cpuKHz) / c.p, 1.0);
    }
    Load("kqx-sis651");
    EXPECT_EQ(chip->Register(15), 0x10);  // memory select 1, CPU divider 2
}

// The SiS Pentium 4 boards' watchdog at ports 0x104A (seconds) and 0x104B (0x9F counts, 0x1F
// stops): the count starts at the first 0x9F, is not started again by a second one, and its end
// resets the board with the clock chip. The other boards have nothing at those ports.
TEST_F(IcsChipTest, PortWatchdogOfTheSisBoards) {
    machine.Restore("watchdog_resets", 0);
    Load("jpx-sis650");
    board::PortWatchdog* watchdog = board::PortWatchdogOf(machine);
    ASSERT_NE(watchdog, nullptr);
    EXPECT_EQ(machine.InByte(0x104B), 0x1F);
    machine.OutByte(0x104A, 40);
    EXPECT_EQ(machine.InByte(0x104A), 40);
    EXPECT_FALSE(watchdog->Armed());
    Pass(60000);
    machine.OutByte(0x104B, 0x9F);
    EXPECT_TRUE(watchdog->Armed());
    EXPECT_EQ(watchdog->LeftMs(), 40000u);
    Pass(30000);
    machine.OutByte(0x104B, 0x9F);  // armed again while armed: the count goes on
    EXPECT_EQ(watchdog->LeftMs(), 10000u);
    machine.OutByte(0x104B, 0x1F);
    EXPECT_FALSE(watchdog->Armed());
    machine.OutByte(0x104B, 0x9F);  // disarm and arm: a fresh count
    Write(10, 0x80);
    Write(12, uint8_t(chip->Register(12) + 20));  // an overclock, lost at the reset
    Pass(39999);
    EXPECT_EQ(machine.Recall("watchdog_resets"), 0u);
    uint32_t powerOns = machine.PowerOnCount();
    Pass(1);
    EXPECT_EQ(machine.Recall("watchdog_resets"), 1u);
    EXPECT_EQ(machine.PowerOnCount(), powerOns + 1);
    EXPECT_FALSE(watchdog->Armed());
    EXPECT_EQ(machine.InByte(0x104A), 0);
    EXPECT_NEAR(double(chip->CpuKHz()), double(chip->StrapKHz()), 100.0);
    machine.OutByte(0x104B, 0x9F);  // a time-out of 0 runs out at once
    Pass(1);
    EXPECT_EQ(machine.Recall("watchdog_resets"), 2u);

    for (const char* preset : {"k7v-kt400", "kwr-sis740", "cjw-865pe"}) {
        Load(preset);
        EXPECT_EQ(board::PortWatchdogOf(machine), nullptr) << preset;
        EXPECT_EQ(machine.InByte(0x104B), 0xFF) << preset;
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
