// The Winbond hardware monitors through the wire: what the utility reads from the virtual
// W83627HF and W83697HF for the physical values the board feeds them, and the exact register
// traffic of each reading, bank selects included.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "MonitorBoard.h"
#include "board/monitor/WinbondHwMonitor.h"
#include "hardware/access/IoSeam.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/W83627HFIo.h"
#include "hardware/monitor/W83697HFIo.h"

MSupport Support(MSupport::Idle);

namespace {

using Strings = std::vector<std::string>;
using RealReading = bool (ISAHwMonitorIo::*)(double&);
using FanReading = bool (ISAHwMonitorIo::*)(int32_t&);

board::WinbondHwMonitor& Winbond(MonitorBoard& board) {
    return static_cast<board::WinbondHwMonitor&>(board.Chip());
}

// The W83627HF of the CJWV board, its temperatures and fans enabled.
class Winbond627 : public ::testing::Test {
protected:
    Winbond627() : board("cjwv-845pe", "CJWV") { board.EnableAll(); }
    MonitorBoard board;
    W83627HFIo chip;
};

// Every rail through its own divider, in its own register and bank; the chip's count and the
// utility's value after the rounding to two decimals.
TEST_F(Winbond627, RailsReadThroughTheirDividers) {
    struct Case {
        board::MonitorInput input;
        int32_t milliVolts;
        uint8_t reg;
        uint8_t bank;
        uint8_t count;
        RealReading read;
        double volts;
    };
    const Case cases[] = {
        {board::InputVCoreA, 1500, 0x20, 0, 94, &ISAHwMonitorIo::GetVCoreA, 1.5},
        {board::InputVCoreB, 1750, 0x21, 0, 109, &ISAHwMonitorIo::GetVCoreB, 1.74},
        {board::InputV33, 3040, 0x22, 0, 190, &ISAHwMonitorIo::GetV33, 3.04},
        {board::InputV5, 5000, 0x23, 0, 186, &ISAHwMonitorIo::GetV5, 5.0},
        {board::InputV12, 12000, 0x24, 0, 197, &ISAHwMonitorIo::GetV12, 11.98},
        {board::InputVN12, -12000, 0x25, 0, 35, &ISAHwMonitorIo::GetVN12, -12.03},
        {board::InputVN5, -5000, 0x26, 0, 54, &ISAHwMonitorIo::GetVN5, -5.0},
        {board::InputVBat, 3000, 0x51, 5, 188, &ISAHwMonitorIo::GetVBAT, 3.01},
        {board::Input5VSB, 5000, 0x50, 5, 206, &ISAHwMonitorIo::Get5VSB, 4.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliVolts);
        board.Set(c.input, c.milliVolts);
        EXPECT_EQ(Winbond(board).Peek(c.reg, c.bank), c.count);
        double volts = 99;
        EXPECT_TRUE((chip.*c.read)(volts));
        EXPECT_EQ(volts, c.volts);
    }
}

TEST_F(Winbond627, TemperaturesOfEightAndNineBits) {
    struct Case {
        int32_t milliC;
        double first;   // 0x27, whole degrees: a negative one reads -1
        double second;  // bank 1, half degrees: a negative one reads 0, the half is dropped
    };
    const Case cases[] = {
        {45500, 45.0, 45.0}, {127000, 127.0, 127.0}, {127500, 127.0, 127.0}, {0, 0.0, 0.0},
        {-1000, -1.0, 0.0},  {-500, -1.0, 0.0},      {-128000, -1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliC);
        board.Set(board::InputTemp1, c.milliC);
        board.Set(board::InputTemp2, c.milliC);
        double first = 99, second = 99;
        EXPECT_TRUE(chip.GetTempSensor1(first));
        EXPECT_TRUE(chip.GetTempSensor2(second));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
    // The raw bytes of the edge cases: 0x7F and 0x80 in the eight bits; 0x7F with the half bit,
    // and 0x80, in the nine.
    board.Set(board::InputTemp1, -128000);
    EXPECT_EQ(Winbond(board).Peek(0x27, 0), 0x80);
    board.Set(board::InputTemp2, 127500);
    EXPECT_EQ(Winbond(board).Peek(0x50, 1), 0x7F);
    EXPECT_EQ(Winbond(board).Peek(0x51, 1), 0x80);
    board.Set(board::InputTemp2, -128000);
    EXPECT_EQ(Winbond(board).Peek(0x50, 1), 0x80);
}

// Each code's two low bits in register 0x47, its third in register 0x5D of bank 0; the speed
// truncated as the chip's count and the utility's two divisions truncate.
TEST_F(Winbond627, FansWithEveryDivisorCode) {
    struct Case {
        uint8_t code;
        uint32_t rpm;
        int32_t shown;
    };
    const Case cases[] = {
        {0, 5400, 5400}, {0, 1350000, 1350000}, {1, 5000, 5000}, {2, 2500, 2500}, {3, 1500, 1506},
        {4, 700, 703},   {5, 400, 401},         {6, 200, 200},   {7, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        board.Poke(0x47, uint8_t((c.code & 3) << 4 | (c.code & 3) << 6));
        board.Poke(0x5D, uint8_t((c.code >> 2) * 0x60), 0);
        board.Set(board::InputFan1, static_cast<int32_t>(c.rpm));
        board.Set(board::InputFan2, static_cast<int32_t>(c.rpm));
        int32_t first = -1, second = -1;
        EXPECT_TRUE(chip.GetFan1(first));
        EXPECT_TRUE(chip.GetFan2(second));
        EXPECT_EQ(first, c.shown);
        EXPECT_EQ(second, c.shown);
    }
}

// A stopped fan counts 255; a count of 0 has no speed either. Both read 0 without a bank select
// or a divisor read.
TEST_F(Winbond627, StoppedFanAndCountZeroReadZeroWithoutTheDivisors) {
    board.Poke(0x4E, 0x85);
    for (uint32_t rpm : {0u, 2000000u}) {
        SCOPED_TRACE(rpm);
        board.Set(board::InputFan1, static_cast<int32_t>(rpm));
        board.ClearTraffic();
        int32_t speed = -1;
        EXPECT_TRUE(chip.GetFan1(speed));
        EXPECT_EQ(speed, 0);
        EXPECT_EQ(board.Traffic(), Strings{"r28"});
        EXPECT_EQ(Winbond(board).Peek(0x4E, 0), 0x85);
    }
}

// The registers each reading touches, in order: a banked register always after its bank's
// select, which keeps the other bits of register 0x4E.
TEST_F(Winbond627, EachReadingSelectsTheBankOfItsBankedRegisters) {
    board.Poke(0x4E, 0x83);  // bank 3, the vendor id's high byte
    struct Case {
        const char* what;
        std::function<void()> read;
        Strings traffic;
        uint8_t bankAfter;
    };
    double v;
    int32_t rpm;
    const Case cases[] = {
        {"temperature 2", [&] { chip.GetTempSensor2(v); }, {"r4E", "w4E:81", "r50", "r51"}, 1},
        {"fan 1", [&] { chip.GetFan1(rpm); }, {"r28", "r4E", "w4E:80", "r47", "r5D"}, 0},
        {"battery", [&] { chip.GetVBAT(v); }, {"r4E", "w4E:85", "r51"}, 5},
        {"fan 2", [&] { chip.GetFan2(rpm); }, {"r29", "r4E", "w4E:80", "r47", "r5D"}, 0},
        {"5 V standby", [&] { chip.Get5VSB(v); }, {"r4E", "w4E:85", "r50"}, 5},
        {"temperature 1", [&] { chip.GetTempSensor1(v); }, {"r27"}, 5},
        {"core A", [&] { chip.GetVCoreA(v); }, {"r20"}, 5},
        {"core B", [&] { chip.GetVCoreB(v); }, {"r21"}, 5},
        {"3.3 V", [&] { chip.GetV33(v); }, {"r22"}, 5},
        {"5 V", [&] { chip.GetV5(v); }, {"r23"}, 5},
        {"12 V", [&] { chip.GetV12(v); }, {"r24"}, 5},
        {"-12 V", [&] { chip.GetVN12(v); }, {"r25"}, 5},
        {"-5 V", [&] { chip.GetVN5(v); }, {"r26"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.ClearTraffic();
        c.read();
        EXPECT_EQ(board.Traffic(), c.traffic);
        EXPECT_EQ(Winbond(board).Bank(), c.bankAfter);
    }
}

// The bank's own 0x5D in banks 1 and 5 differs from bank 0's: a fan read after a banked reading
// shows its true speed only because it selects bank 0 again.
TEST_F(Winbond627, FanAfterABankedReadingShowsItsTrueSpeed) {
    board.Set(board::InputFan1, 5000);  // divisor code 1 from the preset: /2
    for (RealReading banked : {&ISAHwMonitorIo::GetTempSensor2, &ISAHwMonitorIo::GetVBAT}) {
        double v;
        ASSERT_TRUE((chip.*banked)(v));
        ASSERT_NE(Winbond(board).Peek(0x5D, Winbond(board).Bank()), Winbond(board).Peek(0x5D, 0));
        int32_t rpm = -1;
        EXPECT_TRUE(chip.GetFan1(rpm));
        EXPECT_EQ(rpm, 5000);
    }
}

// Each request to the driver is followed by a pause, so that the other thread's requests fall
// between the requests of a reading unless the reading holds the chip.
decltype(IoSeam::DeviceIoControl) boardRequest = nullptr;
BOOL SlowRequest(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                 DWORD* returned) {
    BOOL answered = boardRequest(device, code, in, inSize, out, outSize, returned);
    Sleep(1);
    return answered;
}

// The refresh thread and the main thread read at once; a reading of one may not fall into the
// middle of the other's, or a fan would be divided in the wrong bank.
TEST_F(Winbond627, ReadingsOfTwoThreadsNeverInterleave) {
    board.Set(board::InputFan1, 5000);
    board.Set(board::InputTemp2, 45000);
    boardRequest = Seam().DeviceIoControl;
    Seam().DeviceIoControl = SlowRequest;
    std::atomic<int> wrongFans{0}, wrongTemperatures{0};
    std::thread other([&] {
        for (int i = 0; i < 60; ++i) {
            double t = 0, b = 0;
            chip.GetTempSensor2(t);
            chip.GetVBAT(b);
            if (t != 45.0) ++wrongTemperatures;
        }
    });
    for (int i = 0; i < 60; ++i) {
        int32_t rpm = 0;
        chip.GetFan1(rpm);
        if (rpm != 5000) ++wrongFans;
    }
    other.join();
    Seam().DeviceIoControl = boardRequest;
    EXPECT_EQ(wrongFans.load(), 0);
    EXPECT_EQ(wrongTemperatures.load(), 0);
}

TEST_F(Winbond627, DetectLeavesBankZeroWithTheLowVendorByte) {
    board.Poke(0x4E, 0x85);
    EXPECT_TRUE(chip.Detect());
    EXPECT_EQ(board.Traffic(), (Strings{"w4E:80", "r58", "r4F", "w4E:00", "r4F"}));
    EXPECT_EQ(Winbond(board).Peek(0x4E, 0), 0x00);
    EXPECT_STREQ(chip.GetName().c_str(), "W83627HF");
    EXPECT_STREQ(chip.GetDescription().c_str(), "Winbond Super I/O( including H/W Monitor )");
}

// The W83697HF has no second core voltage: answered false before the settings are read, so an
// enabling key does not help and no register is touched. Neither chip has a third temperature
// or fan.
TEST(Winbond697, HasNoSecondCoreNoThirdTemperatureNorFan) {
    MonitorBoard board("hzk-845", "HZK");
    board.EnableAll();
    board.Setting("VCoreB", "1");
    W83697HFIo chip;
    ASSERT_TRUE(chip.Detect());
    EXPECT_STREQ(chip.GetName().c_str(), "W83697HF");
    board.ClearTraffic();
    double v = 7;
    int32_t rpm = 7;
    EXPECT_FALSE(chip.GetVCoreB(v));
    EXPECT_FALSE(chip.GetTempSensor3(v));
    EXPECT_FALSE(chip.GetFan3(rpm));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(rpm, 7);
    EXPECT_TRUE(board.Traffic().empty());
    W83627HFIo other;
    EXPECT_FALSE(other.GetTempSensor3(v));
    EXPECT_FALSE(other.GetFan3(rpm));
    // The other rails as on the W83627HF.
    EXPECT_TRUE(chip.GetV12(v));
    EXPECT_EQ(v, 11.98);
}

// Through the driver a failed request leaves the byte at 0: the readings still answer, with the
// values of count 0 (a fan of count 0 as stopped).
TEST_F(Winbond627, FailedPortReadsCountAsZero) {
    board.Machine().Faults().Inject(board::FaultRejectCode, 0x226024, 0);
    double v = 99;
    int32_t rpm = 99;
    EXPECT_TRUE(chip.GetV5(v));
    EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(chip.GetTempSensor1(v));
    EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(chip.GetFan1(rpm));
    EXPECT_EQ(rpm, 0);
    EXPECT_TRUE(chip.GetVN12(v));
    EXPECT_EQ(v, -14.91);  // the lift of the reference alone
    EXPECT_FALSE(chip.Detect());
}

}  // namespace
