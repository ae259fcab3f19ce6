// The ITE hardware monitors through the wire: what the utility reads from the virtual IT8712F,
// IT8705F and IT8722F for the physical values the board feeds them, the register traffic of each
// reading, and the 3.3 V divider that depends on the board model.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MonitorBoard.h"
#include "board/monitor/IteSuperIo.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/IT8705FIo.h"
#include "hardware/monitor/IT8712FIo.h"
#include "hardware/monitor/IT8722FIo.h"

namespace {

using Strings = std::vector<std::string>;
using RealReading = bool (ISAHwMonitorIo::*)(double&);

board::IteSuperIo& Ite(MonitorBoard& board) {
    return static_cast<board::IteSuperIo&>(board.Chip());
}

// The IT8705F of the PVX board, which feeds its 3.3 V rail straight to the pin; temperatures and
// fans enabled.
class Ite8705 : public ::testing::Test {
protected:
    Ite8705() : board("pvx-p4x400", "PVX") { board.EnableAll(); }
    MonitorBoard board;
    IT8705FIo chip;
};

TEST_F(Ite8705, RailsReadThroughTheirDividers) {
    struct Case {
        board::MonitorInput input;
        int32_t milliVolts;
        uint8_t reg;
        uint8_t count;
        RealReading read;
        double volts;
    };
    const Case cases[] = {
        {board::InputVCoreA, 1500, 0x20, 94, &ISAHwMonitorIo::GetVCoreA, 1.5},
        {board::InputVCoreB, 1750, 0x21, 109, &ISAHwMonitorIo::GetVCoreB, 1.74},
        {board::InputV33, 3300, 0x22, 206, &ISAHwMonitorIo::GetV33, 3.3},
        {board::InputV5, 5000, 0x23, 186, &ISAHwMonitorIo::GetV5, 5.0},
        {board::InputV12, 12000, 0x24, 188, &ISAHwMonitorIo::GetV12, 12.03},
        {board::InputVN12, -12000, 0x25, 60, &ISAHwMonitorIo::GetVN12, -12.03},
        {board::InputVN5, -5000, 0x26, 76, &ISAHwMonitorIo::GetVN5, -5.01},
        {board::Input5VSB, 5000, 0x27, 186, &ISAHwMonitorIo::Get5VSB, 5.0},
        {board::InputVBat, 3000, 0x28, 188, &ISAHwMonitorIo::GetVBAT, 3.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliVolts);
        board.Set(c.input, c.milliVolts);
        double volts = 99;
        EXPECT_TRUE((chip.*c.read)(volts));
        EXPECT_EQ(volts, c.volts);
        EXPECT_EQ(Ite(board).Peek(c.reg), c.count);
    }
}

// The chip converts the battery only when asked: each reading asks again.
TEST_F(Ite8705, BatteryIsConvertedAgainForEachReading) {
    board.Set(board::InputVBat, 2600);
    EXPECT_EQ(Ite(board).Peek(0x28), 188);  // the conversion at power-on, of 3.0 V
    double volts = 0;
    EXPECT_TRUE(chip.GetVBAT(volts));
    EXPECT_EQ(volts, 2.61);                  // count 163
    EXPECT_EQ(Ite(board).Peek(0x00), 0x01);  // the request bit clears itself
}

TEST_F(Ite8705, TemperaturesOfEightBits) {
    struct Case {
        int32_t milliC;
        double shown;
    };
    const Case cases[] = {{45500, 45.0}, {127000, 127.0}, {0, 0.0}, {-1000, -1.0}, {-128000, -1.0}};
    RealReading reads[] = {&ISAHwMonitorIo::GetTempSensor1, &ISAHwMonitorIo::GetTempSensor2,
                           &ISAHwMonitorIo::GetTempSensor3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliC);
        for (int sensor = 0; sensor < 3; ++sensor) {
            board.Set(board::MonitorInput(board::InputTemp1 + sensor), c.milliC);
            double shown = 99;
            EXPECT_TRUE((chip.*reads[sensor])(shown));
            EXPECT_EQ(shown, c.shown) << "sensor " << sensor + 1;
        }
    }
    board.Set(board::InputTemp1, -1000);
    EXPECT_EQ(Ite(board).Peek(0x29), 0xFF);
    board.Set(board::InputTemp1, -128000);
    EXPECT_EQ(Ite(board).Peek(0x29), 0x80);
    board.Set(board::InputTemp1, 127000);
    EXPECT_EQ(Ite(board).Peek(0x29), 0x7F);
}

// Fans 1 and 2 by the 3-bit codes of register 0x0B; fan 3 by its bit 6 alone.
TEST_F(Ite8705, FansWithEveryDivisorCode) {
    struct Case {
        uint8_t code;
        uint32_t rpm;
        int32_t shown;
    };
    const Case cases[] = {
        {0, 5400, 5400}, {1, 5000, 5000}, {2, 2500, 2500}, {3, 1500, 1506},
        {4, 700, 703},   {5, 400, 401},   {6, 200, 200},   {7, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        board.Poke(0x0B, uint8_t(c.code | c.code << 3));
        board.Set(board::InputFan1, static_cast<int32_t>(c.rpm));
        board.Set(board::InputFan2, static_cast<int32_t>(c.rpm));
        int32_t first = -1, second = -1;
        EXPECT_TRUE(chip.GetFan1(first));
        EXPECT_TRUE(chip.GetFan2(second));
        EXPECT_EQ(first, c.shown);
        EXPECT_EQ(second, c.shown);
    }
    struct Fan3 {
        uint8_t divisors;
        uint32_t rpm;
        int32_t shown;  // count 84 either way
    };
    const Fan3 third[] = {
        {0x00, 8035, 8035}, {0x3F, 8035, 8035}, {0x40, 2008, 2008}, {0x7F, 2008, 2008}};
    for (const Fan3& c : third) {
        SCOPED_TRACE(int(c.divisors));
        board.Poke(0x0B, c.divisors);
        board.Set(board::InputFan3, static_cast<int32_t>(c.rpm));
        EXPECT_EQ(Ite(board).Peek(0x0F), 84);
        int32_t shown = -1;
        EXPECT_TRUE(chip.GetFan3(shown));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(Ite8705, EachReadingTouchesItsRegistersOnly) {
    struct Case {
        const char* what;
        std::function<void()> read;
        Strings traffic;
    };
    double v;
    int32_t rpm;
    const Case cases[] = {
        {"temperature 1", [&] { chip.GetTempSensor1(v); }, {"r29"}},
        {"fan 1", [&] { chip.GetFan1(rpm); }, {"r0D", "r0B"}},
        {"temperature 2", [&] { chip.GetTempSensor2(v); }, {"r2A"}},
        {"fan 2", [&] { chip.GetFan2(rpm); }, {"r0E", "r0B"}},
        {"temperature 3", [&] { chip.GetTempSensor3(v); }, {"r2B"}},
        {"fan 3", [&] { chip.GetFan3(rpm); }, {"r0F", "r0B"}},
        {"core A", [&] { chip.GetVCoreA(v); }, {"r20"}},
        {"core B", [&] { chip.GetVCoreB(v); }, {"r21"}},
        {"3.3 V", [&] { chip.GetV33(v); }, {"r22"}},
        {"5 V", [&] { chip.GetV5(v); }, {"r23"}},
        {"12 V", [&] { chip.GetV12(v); }, {"r24"}},
        {"-12 V", [&] { chip.GetVN12(v); }, {"r25"}},
        {"-5 V", [&] { chip.GetVN5(v); }, {"r26"}},
        {"battery", [&] { chip.GetVBAT(v); }, {"r00", "w00:41", "r28"}},
        {"5 V standby", [&] { chip.Get5VSB(v); }, {"r27"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.ClearTraffic();
        c.read();
        EXPECT_EQ(board.Traffic(), c.traffic);
    }
    // A stopped fan, and one whose count is 0, need no divisor.
    for (uint32_t stopped : {0u, 2000000u}) {
        board.Set(board::InputFan1, static_cast<int32_t>(stopped));
        board.ClearTraffic();
        rpm = -1;
        EXPECT_TRUE(chip.GetFan1(rpm));
        EXPECT_EQ(rpm, 0);
        EXPECT_EQ(board.Traffic(), Strings{"r0D"});
    }
}

// A negative rail without both resistors cannot be worked out: false, before any register.
TEST_F(Ite8705, NegativeRailWithoutItsPairIsNotRead) {
    chip.Dividers[ISAHwMonitorIo::VN5Rail] = {0, 56};
    chip.Dividers[ISAHwMonitorIo::VN12Rail] = {232, 0};
    double v = 7;
    EXPECT_FALSE(chip.GetVN5(v));
    EXPECT_FALSE(chip.GetVN12(v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(board.Traffic().empty());
}

// The IT8712F halves its reading of the 3.3 V pin only for the five board models that wire the
// rail through a 10k/10k divider, compared exactly; the other models never.
TEST(Ite3V3, DividerFollowsTheExactBoardModel) {
    struct Case {
        const char* preset;
        const char* model;
        const char* chip;
        double shown;
    };
    const Case cases[] = {
        // The CJW9XE board halves the rail: the pin counts 103.
        {"cjw-865pe", "CJW", "IT8712F", 3.3},
        {"cjw-865pe", "CJW9XE", "IT8712F", 3.3},
        {"cjw-865pe", "HZK", "IT8712F", 3.3},
        {"cjw-865pe", "HZR", "IT8712F", 3.3},
        {"cjw-865pe", "CJWV", "IT8712F", 3.3},
        {"cjw-865pe", "cjw", "IT8712F", 1.65},
        {"cjw-865pe", "CJWX", "IT8712F", 1.65},
        {"cjw-865pe", "", "IT8712F", 1.65},
        {"cjw-865pe", "CJW9XE", "IT8705F", 1.65},
        {"cjw-865pe", "HZR", "IT8722F", 1.65},
        // The KWR board feeds the rail straight: the pin counts 206.
        {"kwr-nforce2", "KWR", "IT8712F", 3.3},
        {"pvx-p4x400", "CJW", "IT8705F", 3.3},
        {"qsf-sis648", "HZR", "IT8722F", 3.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.model + " " + c.chip);
        MonitorBoard board(c.preset, c.model, c.chip);
        board.Set(board::InputV33, 3300);
        std::unique_ptr<ISAHwMonitorIo> chip;
        if (std::string(c.chip) == "IT8712F") chip.reset(new IT8712FIo);
        if (std::string(c.chip) == "IT8705F") chip.reset(new IT8705FIo);
        if (std::string(c.chip) == "IT8722F") chip.reset(new IT8722FIo);
        ASSERT_TRUE(chip->Detect());
        double volts = 0;
        EXPECT_TRUE(chip->GetV33(volts));
        EXPECT_EQ(volts, c.shown);
    }
}

}  // namespace
