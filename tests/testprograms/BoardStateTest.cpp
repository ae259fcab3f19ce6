// The processor's stable clock on the virtual board and the test programs' reading of it: the
// clock chip's PLL programmed over the SMBus in single steps across the preset's limit, the state
// report through the control interface, and the programs' decision on each report.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include "board/Machine.h"
#include "board/Requests.h"
#include "board/clockgen/ClockChips.h"
#include "board/clockgen/IcsClockChip.h"
#include "tools/testprograms/BoardState.h"

namespace {

const uint8_t kClockChip = 0xD2;

std::string Report(board::Machine& machine) {
    std::vector<char> text(1 << 16);
    uint32_t answered = 0;
    if (!board::HandleControl(machine, board::kControlShow, reinterpret_cast<uint8_t*>(text.data()),
                              0, uint32_t(text.size()), answered))
        return "<rejected>";
    return text.data();
}

// A number in the report; ~0u when the key is missing.
uint32_t Number(const std::string& report, const char* key) {
    std::string value;
    return ReportValue(report, key, value) ? uint32_t(strtoul(value.c_str(), nullptr, 10)) : ~0u;
}

// The feedback divider N (9 bits: byte 11 bit 7 and byte 12) written as the utility writes it,
// one block of two bytes.
void WriteN(board::Machine& machine, uint8_t byte11, uint32_t n) {
    const uint8_t pll[] = {uint8_t((byte11 & board::Ics::kMMask) | (n & 0x100 ? 0x80 : 0)),
                           uint8_t(n & 0xFF)};
    ASSERT_TRUE(machine.Smbus().WriteBlock(kClockChip, board::Ics::kRegPllM, pll, 2));
}

TEST(BoardState, UnstableExactlyWhileTheCpuClockIsAboveThePresetsLimit) {
    struct Case {
        const char* preset;
        uint32_t stableKHz;
        uint8_t programEnable;  // byte 10 before the PLL follows bytes 11 and 12 (0: always)
    };
    const Case cases[] = {
        {"cjw-865pe", 215000, 0}, {"hzr-875p", 139500, 0},    {"cjwv-845pe", 145000, 0},
        {"hzk-845", 112000, 0},   {"pxe-p4x266e", 111000, 0}, {"pvx-p4x400", 146000, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        board::Machine machine;
        ASSERT_TRUE(machine.LoadPreset(c.preset));
        std::string report = Report(machine);
        EXPECT_EQ(Number(report, "cpu.stable_khz"), c.stableKHz) << report;
        EXPECT_EQ(Number(report, "cpu.unstable"), 0u);
        ASSERT_LT(Number(report, "clockgen.cpu_khz"), c.stableKHz);

        if (c.programEnable) {
            ASSERT_TRUE(machine.Smbus().WriteBlock(kClockChip, board::Ics::kRegWatchdogControl,
                                                   &c.programEnable, 1));
        }
        board::ClockChip* chip = board::ClockChipOf(machine);
        ASSERT_NE(chip, nullptr);
        const uint8_t byte11 = chip->Register(board::Ics::kRegPllM);
        uint32_t n = (byte11 & 0x80 ? 0x100 : 0) | chip->Register(board::Ics::kRegPllN);
        uint32_t lastStable = 0, firstUnstable = 0;
        for (; n < 0x200 && !firstUnstable; ++n) {
            WriteN(machine, byte11, n);
            report = Report(machine);
            const uint32_t cpu = Number(report, "clockgen.cpu_khz");
            const bool above = cpu > c.stableKHz;
            ASSERT_EQ(Number(report, "cpu.unstable"), above ? 1u : 0u) << report;
            ASSERT_EQ(ReportSaysUnstable(report), above) << report;
            if (above) firstUnstable = cpu;
            else lastStable = cpu;
        }
        // The steps crossed the limit closely on both sides.
        EXPECT_GT(lastStable + 1500, c.stableKHz);
        EXPECT_GT(firstUnstable, c.stableKHz);
        EXPECT_LT(firstUnstable, c.stableKHz + 1500);

        machine.PowerOn();  // a reset (the watchdog's or the machine's) brings the straps back
        EXPECT_EQ(Number(Report(machine), "cpu.unstable"), 0u);
    }
}

TEST(BoardState, BoardsWithoutAClockGeneratorAreNeverUnstable) {
    for (const char* preset : {"kwr-nforce2", "qsf-sis648"}) {
        SCOPED_TRACE(preset);
        board::Machine machine;
        ASSERT_TRUE(machine.LoadPreset(preset));
        ASSERT_EQ(board::ClockChipOf(machine), nullptr);
        std::string report = Report(machine);
        EXPECT_GT(Number(report, "cpu.stable_khz"), 100000u) << report;
        EXPECT_EQ(Number(report, "cpu.unstable"), 0u) << report;
        EXPECT_FALSE(ReportSaysUnstable(report));
    }
}

// Whole lines only: the key must start a line and the value must be exactly 1.
TEST(BoardState, TheDecisionReadsOnlyTheWholeUnstableLine) {
    struct Case {
        const char* report;
        bool unstable;
    };
    const Case cases[] = {
        {"board=x\ncpu.stable_khz=139500\ncpu.unstable=1\n", true},
        {"cpu.unstable=1", true},  // first line, no line end
        {"board=x\ncpu.unstable=0\n", false},
        {"board=x\n", false},  // an older board: no such line
        {"", false},
        {"xcpu.unstable=1\n", false},
        {"cpu.unstable=10\n", false},
        {"note=cpu.unstable=1\ncpu.unstable=0\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReportSaysUnstable(c.report), c.unstable) << c.report;
}

}  // namespace
