// The Cypress clock chips on the virtual board, on the wire (the SMBus) only: the byte-mode bit of
// byte-data commands, block reads from any command, read-only identity and straps, the power-on
// PLL bytes that agree with the straps, each PLL's outputs, and the watchdogs and their reset.
#include <gtest/gtest.h>
#include <string>

#include "board/Machine.h"
#include "board/clockgen/ClockChip.h"
#include "board/Text.h"
#include "board/clockgen/ClockChips.h"

namespace {

uint32_t now = 0;
uint32_t Clock(void*) { return now; }

class CypressChipTest : public ::testing::Test {
protected:
    void SetUp() override {
        now = 0;
        machine.SetClock(Clock, nullptr);
        ASSERT_TRUE(machine.LoadPreset("hcy-845pe"));
    }
    // The chip at 0xD2 replaced by a new one of that model and straps.
    void Put(const char* model, uint8_t strap) {
        machine.Smbus().Detach(0xD2);
        chip = board::MakeClockChip(machine, model, strap);
        ASSERT_NE(chip, nullptr) << model;
        machine.Smbus().Attach(0xD2, chip);
    }
    void Write(uint8_t reg, uint8_t value) {
        ASSERT_TRUE(machine.Smbus().WriteByteData(0xD2, uint8_t(0x80 | reg), value));
    }
    uint8_t Read(uint8_t reg) {
        uint8_t value = 0;
        EXPECT_TRUE(machine.Smbus().ReadByteData(0xD2, uint8_t(0x80 | reg), value));
        return value;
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

struct Model {
    const char* name;
    uint8_t identityReg, identity, byteCount;
    uint8_t programReg, programBit;  // hands the PLL to its bytes
};

const Model kW312 = {"W312", 8, 0x08, 0x10, 14, 0x80};
const Model kCY28323 = {"CY28323", 6, 0x08, 0x11, 14, 0x80};
const Model kCY28325 = {"CY28325", 8, 0x08, 0x12, 14, 0x80};
const Model kCY28349 = {"CY28349", 6, 0x08, 0x11, 14, 0x80};
const Model kCY28405 = {"CY28405", 7, 0x48, 0x0F, 14, 0x01};
const Model kCY28341 = {"CY28341", 8, 0x18, 0x10, 9, 0x01};
const Model* const kModels[] = {&kW312, &kCY28323, &kCY28325, &kCY28349, &kCY28405, &kCY28341};

// Each model powers on at its strapped frequency with its identity, answers byte-data only in
// byte mode, and sends its own count on a block read from any command. The PLL bytes hold the
// ROM's pair for the straps: handing the PLL to them keeps the clock within 60 kHz.
TEST_F(CypressChipTest, PowerOnStateAndTransfers) {
    struct Case {
        const Model& model;
        uint8_t strap;
        uint32_t strapKHz;
    };
    const Case cases[] = {
        {kW312, 31, 133300},    {kW312, 30, 100000},    {kW312, 27, 66600},
        {kCY28323, 29, 100000}, {kCY28323, 31, 133300}, {kCY28323, 18, 166600},
        {kCY28325, 29, 100000}, {kCY28325, 27, 200400}, {kCY28349, 29, 100000},
        {kCY28349, 24, 166800}, {kCY28405, 28, 100000}, {kCY28405, 29, 133300},
        {kCY28405, 30, 200000}, {kCY28405, 31, 166700}, {kCY28341, 1, 100000},
        {kCY28341, 15, 133300}, {kCY28341, 11, 166600}, {kCY28341, 14, 200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model.name) + " FS " + std::to_string(c.strap));
        Put(c.model.name, c.strap);
        EXPECT_STREQ(chip->Model(), c.model.name);
        EXPECT_EQ(chip->StrapKHz(), c.strapKHz);
        EXPECT_EQ(chip->CpuKHz(), c.strapKHz);
        uint8_t data[255] = {}, count = 0;
        ASSERT_TRUE(machine.Smbus().ReadBlock(0xD2, 0, data, count));
        EXPECT_EQ(count, c.model.byteCount);
        EXPECT_EQ(data[c.model.identityReg], c.model.identity);
        EXPECT_EQ(Read(c.model.identityReg), c.model.identity);
        ASSERT_TRUE(machine.Smbus().ReadBlock(0xD2, 5, data, count));
        EXPECT_EQ(count, c.model.byteCount);
        EXPECT_EQ(data[0], chip->Register(5));
        uint8_t value = 0;
        EXPECT_FALSE(machine.Smbus().ReadByteData(0xD2, c.model.identityReg, value));
        EXPECT_FALSE(machine.Smbus().WriteByteData(0xD2, 3, 0x55));
        EXPECT_EQ(chip->Register(3), 0x00);
        Write(c.model.identityReg, 0x00);
        EXPECT_EQ(Read(c.model.identityReg), c.model.identity);
        Write(c.model.programReg, uint8_t(Read(c.model.programReg) | c.model.programBit));
        EXPECT_NEAR(double(chip->CpuKHz()), double(c.strapKHz), 60.0);
    }
}

// The frequency-select latches are where each model keeps them, and software cannot change them.
TEST_F(CypressChipTest, StrapsAreLatchedReadOnly) {
    struct Case {
        const char* model;
        uint8_t strap, reg, latched, mask;
    };
    const Case cases[] = {
        {"W312", 31, 5, 0xF8, 0xF8},     {"CY28323", 29, 5, 0xE8, 0xF8},
        {"CY28325", 29, 15, 0xE8, 0xF8}, {"CY28349", 29, 0, 0x1D, 0x1F},
        {"CY28405", 28, 0, 0x1C, 0x1F},  {"CY28341", 15, 0, 0x72, 0x72},
        {"CY28341", 3, 0, 0x30, 0x72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " FS " + std::to_string(c.strap));
        Put(c.model, c.strap);
        EXPECT_EQ(chip->Register(c.reg) & c.mask, c.latched);
        Write(c.reg, uint8_t(~c.latched));
        EXPECT_EQ(chip->Register(c.reg) & c.mask, c.latched);
        EXPECT_EQ(chip->Register(c.reg) & ~c.mask, uint8_t(~c.latched) & ~c.mask);
    }
}

// 48.00741 MHz x (N + 3) / (M + 3), on the bytes only once byte 14 bit 7 is set.
TEST_F(CypressChipTest, The48MhzPllFollowsItsBytesOnceEnabled) {
    Put("CY28323", 29);
    Write(13, 0xFF);
    Write(14, 93);
    EXPECT_EQ(chip->CpuKHz(), 100000u);  // still the straps
    Write(14, 0x80 | 93);
    EXPECT_EQ(chip->CpuKHz(), 129020u);  // 48007.41 x 258 / 96
    Write(13, 197);
    Write(14, 0x80 | 45);
    EXPECT_EQ(chip->CpuKHz(), 200031u);  // 48007.41 x 200 / 48
}

// CY28405: reference x N / M, the reference by the strapped band (24, 32 or 48 MHz) whatever the
// bytes say; CY28341: 96.016 MHz x N / M.
TEST_F(CypressChipTest, CY28405AndCY28341Plls) {
    struct Case {
        const char* model;
        uint8_t strap;
        uint8_t writes[3][2];  // register, value
        uint32_t cpuKHz;
    };
    const Case cases[] = {
        {"CY28405", 28, {{12, 0x64}, {13, 0xB0}, {14, 0x01}}, 100497},  // N 201, 24 MHz
        {"CY28405", 29, {{12, 0x64}, {13, 0xB0}, {14, 0x01}}, 133996},  // 32 MHz
        {"CY28405", 30, {{12, 0x64}, {13, 0xB0}, {14, 0x01}}, 200994},  // 48 MHz
        {"CY28405", 30, {{12, 0x64}, {13, 0x80}, {14, 0x01}}, 0},       // M 0: stopped
        {"CY28341", 1, {{7, 50}, {9, 0x61}, {9, 0x61}}, 100017},        // N 50, M 48
        {"CY28341", 1, {{7, 80}, {9, 0x61}, {9, 0x61}}, 160027},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " FS " + std::to_string(c.strap));
        Put(c.model, c.strap);
        for (const auto& w : c.writes) Write(w[0], w[1]);
        EXPECT_EQ(chip->CpuKHz(), c.cpuKHz);
    }
}

// Each model's watchdog: its enable bits, its time-out (the timer byte's count in 2.5 s or 150 ms
// units, or a fixed minute), no restart while it stays armed, a restart from disarmed, and a
// board reset when it runs out.
TEST_F(CypressChipTest, WatchdogsCountFromTheArmAndResetTheBoard) {
    struct Case {
        const char* model;
        uint8_t strap;
        uint8_t timerReg, timer;  // 0xFF: no timer byte
        uint8_t enableReg, partial, enable, disable;
        uint32_t timeoutMs;
    };
    const Case cases[] = {
        {"W312", 31, 4, 0xE1, 9, 0x06, 0x16, 0x04, 40000},    // 16 x 2.5 s
        {"CY28323", 31, 8, 0x34, 9, 0x14, 0x16, 0x04, 3900},  // 26 x 150 ms
        {"CY28325", 29, 4, 0x21, 9, 0x02, 0x12, 0x04, 40000},
        {"CY28349", 29, 8, 0x3F, 9, 0x10, 0x16, 0x00, 77500},  // 31 x 2.5 s
        {"CY28405", 30, 0xFF, 0, 11, 0x3F, 0x7F, 0x00, 60000},
        {"CY28341", 1, 0xFF, 0, 6, 0x07, 0x0F, 0x80, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        machine.Restore("watchdog_resets", 0);
        Put(c.model, c.strap);
        uint32_t powerOns = machine.PowerOnCount();
        uint32_t strapped = chip->CpuKHz();
        if (c.timerReg != 0xFF) Write(c.timerReg, c.timer);
        Write(c.enableReg, c.partial);
        EXPECT_FALSE(chip->WatchdogArmed());
        Write(c.enableReg, c.enable);
        ASSERT_TRUE(chip->WatchdogArmed());
        EXPECT_EQ(chip->WatchdogLeftMs(), c.timeoutMs);
        Pass(c.timeoutMs / 2);
        // A write-back of the whole register file, as a clock change makes it: no restart.
        uint8_t data[255] = {}, count = 0;
        ASSERT_TRUE(machine.Smbus().ReadBlock(0xD2, 0, data, count));
        ASSERT_TRUE(machine.Smbus().WriteBlock(0xD2, 0, data, count));
        Write(c.enableReg, c.enable);
        EXPECT_EQ(chip->WatchdogLeftMs(), c.timeoutMs - c.timeoutMs / 2);
        Write(c.enableReg, c.disable);
        EXPECT_FALSE(chip->WatchdogArmed());
        Pass(c.timeoutMs);
        EXPECT_EQ(machine.Recall("watchdog_resets"), 0u);
        Write(c.enableReg, c.enable);  // from disarmed: the count starts again
        Pass(c.timeoutMs - 1);
        EXPECT_TRUE(chip->WatchdogArmed());
        Pass(1);
        EXPECT_FALSE(chip->WatchdogArmed());
        EXPECT_EQ(machine.Recall("watchdog_resets"), 1u);
        EXPECT_EQ(machine.PowerOnCount(), powerOns + 1);
        EXPECT_EQ(chip->Register(c.enableReg), 0x00);
        EXPECT_EQ(chip->CpuKHz(), strapped);
    }
}

}  // namespace

namespace {

std::string Report(board::Machine& machine) {
    static char buffer[1 << 16];
    board::Text text(buffer, sizeof buffer);
    machine.Show(text);
    return std::string(text.Str(), text.Length());
}

// The processor runs on the Cypress chip's CPU output: past the preset's stable clock the state
// report says it is unstable, and the chip's own lines are there.
TEST_F(CypressChipTest, TheProcessorFollowsTheChip) {
    chip = board::ClockChipOf(machine);  // hcy-845pe: CY28323 at 133.3 MHz, stable to 140
    ASSERT_NE(chip, nullptr);
    std::string report = Report(machine);
    EXPECT_NE(report.find("clockgen=CY28323\n"), std::string::npos) << report;
    EXPECT_NE(report.find("clockgen.cpu_khz=133300\n"), std::string::npos) << report;
    EXPECT_NE(report.find("cpu.unstable=0\n"), std::string::npos) << report;
    Write(13, 136);  // 139.0 MHz with M 45
    Write(14, 0x80 | 45);
    EXPECT_NE(Report(machine).find("cpu.unstable=0\n"), std::string::npos);
    Write(13, 138);  // 141.0 MHz
    EXPECT_NE(Report(machine).find("cpu.unstable=1\n"), std::string::npos);
}

}  // namespace
