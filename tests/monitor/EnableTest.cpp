// Which readings answer, as the board's section of the settings file says, on both families.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "MonitorBoard.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/IT8712FIo.h"
#include "hardware/monitor/W83627HFIo.h"

namespace {

struct Reading {
    const char* key;
    std::function<bool(ISAHwMonitorIo&)> read;  // with a value of 7 before, that must stay
};

template <bool (ISAHwMonitorIo::*Get)(double&)>
bool ReadReal(ISAHwMonitorIo& chip) {
    double value = 7;
    bool answered = (chip.*Get)(value);
    EXPECT_TRUE(answered || value == 7) << "a reading that answers false wrote its value";
    return answered;
}

template <bool (ISAHwMonitorIo::*Get)(int32_t&)>
bool ReadFan(ISAHwMonitorIo& chip) {
    int32_t value = 7;
    bool answered = (chip.*Get)(value);
    EXPECT_TRUE(answered || value == 7) << "a reading that answers false wrote its value";
    return answered;
}

const Reading kReadings[] = {
    {"TempSensor1", ReadReal<&ISAHwMonitorIo::GetTempSensor1>},
    {"Fan1", ReadFan<&ISAHwMonitorIo::GetFan1>},
    {"TempSensor2", ReadReal<&ISAHwMonitorIo::GetTempSensor2>},
    {"Fan2", ReadFan<&ISAHwMonitorIo::GetFan2>},
    {"TempSensor3", ReadReal<&ISAHwMonitorIo::GetTempSensor3>},
    {"Fan3", ReadFan<&ISAHwMonitorIo::GetFan3>},
    {"VCoreA", ReadReal<&ISAHwMonitorIo::GetVCoreA>},
    {"VCoreB", ReadReal<&ISAHwMonitorIo::GetVCoreB>},
    {"V33", ReadReal<&ISAHwMonitorIo::GetV33>},
    {"V5", ReadReal<&ISAHwMonitorIo::GetV5>},
    {"V12", ReadReal<&ISAHwMonitorIo::GetV12>},
    {"VN12", ReadReal<&ISAHwMonitorIo::GetVN12>},
    {"VN5", ReadReal<&ISAHwMonitorIo::GetVN5>},
    {"VBAT", ReadReal<&ISAHwMonitorIo::GetVBAT>},
    {"5VSB", ReadReal<&ISAHwMonitorIo::Get5VSB>},
};

struct Family {
    const char* preset;
    const char* model;
    std::function<ISAHwMonitorIo*()> make;
    bool hasThird;  // a third temperature and fan
};

const Family kFamilies[] = {
    {"cjwv-845pe", "CJWV", [] { return new W83627HFIo; }, false},
    {"cjw-865pe", "CJW9XE", [] { return new IT8712FIo; }, true},
};

// Without a section: temperatures and fans hidden, voltages shown. Each key then turns its
// reading on or off; an item that is off touches no register.
TEST(Enabling, KeysOfTheBoardSectionAndTheirDefaults) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.preset);
        MonitorBoard board(family.preset, family.model);
        std::unique_ptr<ISAHwMonitorIo> chip(family.make());
        for (const Reading& r : kReadings) {
            SCOPED_TRACE(r.key);
            bool temperatureOrFan =
                std::string(r.key).find("Temp") == 0 || std::string(r.key).find("Fan") == 0;
            bool exists = family.hasThird ||
                          (std::string(r.key) != "TempSensor3" && std::string(r.key) != "Fan3");
            EXPECT_EQ(r.read(*chip), exists && !temperatureOrFan);
            board.Setting(r.key, temperatureOrFan ? "1" : "0");
            board.ClearTraffic();
            EXPECT_EQ(r.read(*chip), exists && temperatureOrFan);
            if (!temperatureOrFan) {
                EXPECT_TRUE(board.Traffic().empty());
            }
            board.Setting(r.key, "0");
            board.ClearTraffic();
            EXPECT_FALSE(r.read(*chip));
            EXPECT_TRUE(board.Traffic().empty());
        }
    }
}

// A word is not a number, and the user who writes one means off: every reading is off, shown by
// default or not, and touches no register.
TEST(Enabling, AWordTurnsAReadingOff) {
    const char* words[] = {"off", "no", "none", "false"};
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.preset);
        MonitorBoard board(family.preset, family.model);
        std::unique_ptr<ISAHwMonitorIo> chip(family.make());
        int next = 0;
        for (const Reading& r : kReadings) {
            const char* word = words[next++ % 4];
            SCOPED_TRACE(std::string(r.key) + "=" + word);
            board.Setting(r.key, word);
            board.ClearTraffic();
            EXPECT_FALSE(r.read(*chip));
            EXPECT_TRUE(board.Traffic().empty());
        }
    }
}

// The section is the board model's: another board's section, or none at all when the model is
// unknown, leaves every key at its default.
TEST(Enabling, OnlyTheBoardModelsOwnSectionCounts) {
    MonitorBoard board("cjwv-845pe", "CJWV");
    board.Setting("Fan1", "1");
    W83627HFIo chip;
    int32_t rpm = 0;
    EXPECT_TRUE(chip.GetFan1(rpm));
    EXPECT_EQ(rpm, 3375);
    WritePrivateProfileStringA("HZK", "Fan2", "1", ".\\qvpanel.ini");
    EXPECT_FALSE(chip.GetFan2(rpm));
    Support.BoardModel = "";
    EXPECT_FALSE(chip.GetFan1(rpm));
    double volts = 0;
    EXPECT_TRUE(chip.GetV5(volts));
}

}  // namespace
