// The settings file ".\qvpanel.ini" in a working directory of the test's own: defaults, the forms
// written, the safe clock and the overclock percentage, the user's decimal separator, text that is
// not a number, and the copy a write changes beside the file.
#include <gtest/gtest.h>
#include <windows.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "classlib/Format.h"
#include "hardware/manager/MSupport.h"
#include "hardware/access/Rounding.h"
#include "ScratchFolder.h"

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Entered());
        Support.DefaultCpuClock = 133.3;
        Support.CpuClock = 0;
        Support.BoardModel = "";
    }
    void TearDown() override {
        Support.DefaultCpuClock = 0;
        Support.CpuClock = 0;
        Support.BoardModel = "";
        DecimalSeparator = '.';
    }

    // The file as a person would read it.
    static std::string File() {
        std::ifstream in("qvpanel.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool FileHas(const std::string& line) {
        std::istringstream lines(File());
        for (std::string l; std::getline(lines, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (l == line) return true;
        }
        return false;
    }
    static void Write(const char* text, const char* file = ScratchFolder::kFile) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    static bool Exists(const char* file) {
        return GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES;
    }

    ScratchFolder folder_;
};

TEST_F(Settings, AbsentFileReadsAsTheDefaults) {
    EXPECT_FALSE(Support.GetInWatch());
    EXPECT_FALSE(Support.GetVoltShift());
    EXPECT_FALSE(Support.GetRecoverToDef());
    EXPECT_FALSE(Support.GetNoShowOverClkMsg());
    EXPECT_EQ(Support.GetSafeFreq(), 133.3);
    EXPECT_EQ(Support.GetHWDefCPUClk(), 0.0);
    EXPECT_EQ(Support.ReadIniString("Overclock", "SafeFreq"), "");
    EXPECT_EQ(Support.ReadBoardInt("VCoreA", 1), 1);
    EXPECT_EQ(Support.ReadBoardInt("TempSensor1", 0), 0);
    EXPECT_EQ(File(), "");
}

TEST_F(Settings, WrittenFormsAndReadingThemBack) {
    Support.SetInWatch(true);
    Support.SetVoltShift(true);
    Support.SetRecoverToDef(false);
    Support.SetNoShowOverClkMsg(true);
    Support.SetHWDefCPUClk(133.3);
    Support.CpuClock = 147.0;
    Support.StoreSafeFreq();
    for (const char* line : {"[Overclock]", "InWatch=1", "VoltShift=1", "RecoverToDef=0",
                             "NoShowOverClkMsg=1", "HWDefCPUClk=133.3", "SafeFreq=147"})
        EXPECT_TRUE(FileHas(line)) << line << " in\n" << File();
    EXPECT_TRUE(Support.GetInWatch());
    EXPECT_TRUE(Support.GetVoltShift());
    EXPECT_FALSE(Support.GetRecoverToDef());
    EXPECT_TRUE(Support.GetNoShowOverClkMsg());
    EXPECT_EQ(Support.GetHWDefCPUClk(), 133.3);
    EXPECT_EQ(Support.GetSafeFreq(), 147.0);

    Support.SetInWatch(false);
    EXPECT_TRUE(FileHas("InWatch=0"));
    EXPECT_FALSE(Support.GetInWatch());
    Support.ClearSafeFreq();
    EXPECT_EQ(File().find("SafeFreq"), std::string::npos);
    EXPECT_EQ(Support.GetSafeFreq(), 133.3);
}

TEST_F(Settings, SafeClockIsStoredOnlyWhenNotBelowTheDefaultInWholeMHz) {
    struct Case {
        double cpu, defaultClock;
        const char* stored;  // nullptr: nothing written
    };
    const Case cases[] = {
        {132.5, 133.3, "SafeFreq=132.5"},  // both give 133
        {132.4, 133.3, nullptr},           // 132 is below 133
        {133.3, 133.3, "SafeFreq=133.3"}, {150.0, 133.3, "SafeFreq=150"},
        {99.5, 100.4, "SafeFreq=99.5"},  // 100 and 100
        {99.4, 100.0, nullptr},
    };
    for (const Case& c : cases) {
        DeleteFileA("qvpanel.ini");
        Support.CpuClock = c.cpu;
        Support.DefaultCpuClock = c.defaultClock;
        Support.StoreSafeFreq();
        if (c.stored)
            EXPECT_TRUE(FileHas(c.stored)) << c.cpu << " over " << c.defaultClock << ":\n"
                                           << File();
        else EXPECT_EQ(File(), "") << c.cpu << " over " << c.defaultClock;
    }
}

TEST_F(Settings, OverclockPercentInWholeNumbers) {
    struct Case {
        double cpu, defaultClock, percent;
    };
    const Case cases[] = {
        {150.0, 0.0, 100},   {0.0, 0.0, 100},     {150.0, 133.3, 113}, {147.0, 133.3, 110},
        {133.3, 133.3, 100}, {100.5, 100.0, 101}, {100.4, 100.0, 100}, {0.0, 133.3, 0},
    };
    for (const Case& c : cases) {
        Support.CpuClock = c.cpu;
        Support.DefaultCpuClock = c.defaultClock;
        EXPECT_EQ(Support.GetOverclockPercent(), c.percent) << c.cpu << " over " << c.defaultClock;
    }
}

TEST_F(Settings, HardwareDefaultComparedTruncatedToWholeMHz) {
    struct Case {
        const char* stored;  // nullptr: absent
        double defaultClock;
        bool changed;
    };
    const Case cases[] = {
        {"133", 133.3, false}, {"133.3", 100.0, true},  {nullptr, 133.3, true},
        {nullptr, 0.9, false}, {"133.9", 133.1, false}, {"abc", 133.3, true},
    };
    for (const Case& c : cases) {
        Support.WriteIniString("Overclock", "HWDefCPUClk", c.stored);
        Support.DefaultCpuClock = c.defaultClock;
        EXPECT_EQ(Support.IsHWDefCPUClkChanged(), c.changed)
            << (c.stored ? c.stored : "absent") << " against " << c.defaultClock;
    }
}

TEST_F(Settings, NumbersInTheUsersDecimalFormat) {
    DecimalSeparator = ',';
    Support.SetHWDefCPUClk(133.3);
    Support.CpuClock = 132.5;
    Support.StoreSafeFreq();
    EXPECT_TRUE(FileHas("HWDefCPUClk=133,3")) << File();
    EXPECT_TRUE(FileHas("SafeFreq=132,5")) << File();
    EXPECT_EQ(Support.GetHWDefCPUClk(), 133.3);
    EXPECT_EQ(Support.GetSafeFreq(), 132.5);
    Support.CpuClock = 150.0;
    EXPECT_EQ(Support.GetOverclockPercent(), 113);
    // A number written with the other separator is not a number here.
    Write("[Overclock]\r\nSafeFreq=140.5\r\n");
    EXPECT_EQ(Support.GetSafeFreq(), 133.3);
}

// A word in an integer key reads as 0, so "off" turns a row shown by default off; a clock that is
// not a number stays absent.
TEST_F(Settings, WordsReadAsZeroForIntegersAndAsAbsentForClocks) {
    Write(
        "[Overclock]\r\nInWatch=yes\r\nVoltShift= 1\r\nRecoverToDef=2\r\n"
        "NoShowOverClkMsg=off\r\nSafeFreq=fast\r\nHWDefCPUClk=133.3MHz\r\n"
        "[CJW9XE]\r\nVCoreA=on\r\nVCoreB=no\r\nV5=off\r\nV12=0\r\nFan1=12abc\r\nFan2=\r\n"
        "V33=1e999\r\nVN12=\"\"\r\n");
    EXPECT_FALSE(Support.GetInWatch());
    EXPECT_TRUE(Support.GetVoltShift());
    EXPECT_TRUE(Support.GetRecoverToDef());
    EXPECT_FALSE(Support.GetNoShowOverClkMsg());
    EXPECT_EQ(Support.GetSafeFreq(), 133.3);
    EXPECT_EQ(Support.GetHWDefCPUClk(), 0.0);
    Support.BoardModel = "CJW9XE";
    struct Case {
        const char* key;
        int defaultValue, read;
    };
    const Case cases[] = {
        {"VCoreA", 1, 0}, {"VCoreB", 1, 0}, {"V5", 1, 0},   {"V12", 1, 0},  {"Fan1", 0, 12},
        {"Fan2", 1, 1},   {"V33", 0, 1},    {"VN12", 1, 1}, {"VBAT", 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Support.ReadBoardInt(c.key, c.defaultValue), c.read) << c.key;
    Write("[Overclock]\r\nSafeFreq=1e999\r\nHWDefCPUClk=\r\n");
    EXPECT_EQ(Support.GetSafeFreq(), 133.3);
    EXPECT_EQ(Support.GetHWDefCPUClk(), 0.0);
    EXPECT_EQ(RoundToWhole(1e30), 0);
    EXPECT_EQ(RoundToWhole(368.5), 369);
    EXPECT_EQ(RoundToWhole(-2.5), -3);
}

// An empty section name is no section: with no board model the board's keys read as defaults.
TEST_F(Settings, EmptyBoardModelReadsEveryBoardKeyAsItsDefault) {
    Write(
        "[]\r\nVCoreA=0\r\nGPIOOverVolt=1\r\nTempSensor1Label=CPU\r\n"
        "[Overclock]\r\nInWatch=1\r\n");
    EXPECT_EQ(Support.ReadBoardInt("VCoreA", 1), 1);
    EXPECT_EQ(Support.ReadBoardInt("GPIOOverVolt", 0), 0);
    EXPECT_EQ(Support.ReadBoardString("TempSensor1Label"), "");
    EXPECT_EQ(Support.ReadIniInt("", "GPIOOverVolt", 0), 0);
    Support.BoardModel = "Overclock";
    EXPECT_EQ(Support.ReadBoardInt("InWatch", 0), 1);
}

// An integer reads as the profile API's own reading of the same file reads it (blanks, a sign, the
// leading decimal digits, a value too large for 32 bits as the API takes it, 0 for text with no
// leading number); an empty value, an absent key or section read as the default.
TEST_F(Settings, IntegersReadAsTheProfileApiReadsThem) {
    enum Reading { kNumber, kZero, kDefault };
    struct Case {
        const char* file;
        Reading reading;
    };
    const Case cases[] = {
        {"[CJW]\r\nFan1=12\r\n", kNumber},
        {"[CJW]\r\nFan1= 7\r\n", kNumber},
        {"[CJW]\r\nFan1=\t9 \r\n", kNumber},
        {"[CJW]\r\nFan1=+3\r\n", kNumber},
        {"[CJW]\r\nFan1=-4\r\n", kNumber},
        {"[CJW]\r\nFan1=12abc\r\n", kNumber},
        {"[CJW]\r\nFan1=007\r\n", kNumber},
        {"[CJW]\r\nFan1=\"5\"\r\n", kNumber},
        {"[CJW]\r\nFan1=\"-6 fans\"\r\n", kNumber},
        {"[CJW]\r\nFan1=2147483647\r\n", kNumber},
        {"[CJW]\r\nFan1=2147483648\r\n", kNumber},
        {"[CJW]\r\nFan1=-2147483649\r\n", kNumber},
        {"[CJW]\r\nFan1=4294967297\r\n", kNumber},
        {"[CJW]\r\nFan1=99999999999999999999\r\n", kNumber},
        {"[CJW]\r\nFan1=0\r\n", kZero},
        {"[CJW]\r\nFan1=abc\r\n", kZero},
        {"[CJW]\r\nFan1=off\r\n", kZero},
        {"[CJW]\r\nFan1=+\r\n", kZero},
        {"[CJW]\r\nFan1=- 4\r\n", kZero},
        {"[CJW]\r\nFan1=\"on\"\r\n", kZero},
        {"[CJW]\r\nFan1=\r\n", kDefault},
        {"[CJW]\r\nFan1=\"\"\r\n", kDefault},
        {"[CJW]\r\nFan2=12\r\n", kDefault},
        {"[CJWV]\r\nFan1=12\r\n", kDefault},
        {"", kDefault},
    };
    const int fallback = 77;
    for (const Case& c : cases) {
        Write(c.file);
        int api =
            static_cast<int>(GetPrivateProfileIntA("CJW", "Fan1", fallback, ".\\qvpanel.ini"));
        int read = Support.ReadIniInt("CJW", "Fan1", fallback);
        if (c.reading == kDefault) {
            EXPECT_EQ(read, fallback) << c.file;
            continue;
        }
        EXPECT_EQ(read, api) << c.file;
        EXPECT_EQ(read == 0, c.reading == kZero) << c.file;
        EXPECT_NE(read, fallback) << c.file;
    }
    // Only decimal digits count: a hexadecimal prefix (which Wine's profile API reads) ends the
    // number at its 0.
    Write("[CJW]\r\nFan1=0x10\r\n");
    EXPECT_EQ(Support.ReadIniInt("CJW", "Fan1", fallback), 0);
}

TEST_F(Settings, LongValuesAreCutAt255Characters) {
    std::string longText(300, 'x');
    Support.WriteIniString("CJW", "Fan1Label", longText.c_str());
    Support.BoardModel = "CJW";
    EXPECT_EQ(Support.ReadBoardString("Fan1Label"), std::string(255, 'x'));
}

// A copy left beside the file by a cut is never read and never written into the file, read-only
// or not, with the file or without it; the next write succeeds and leaves no copy.
TEST_F(Settings, ACopyLeftByACutIsNeitherReadNorKept) {
    struct Case {
        const char* file;  // nullptr: absent
        DWORD copyAttributes;
        const char* after;  // the file after the write, as it reads
    };
    const Case cases[] = {
        {nullptr, FILE_ATTRIBUTE_NORMAL, "[Overclock]\nRecoverToDef=1\n"},
        {nullptr, FILE_ATTRIBUTE_READONLY, "[Overclock]\nRecoverToDef=1\n"},
        {"[Overclock]\r\nVoltShift=1\r\n", FILE_ATTRIBUTE_READONLY,
         "[Overclock]\nVoltShift=1\nRecoverToDef=1\n"},
    };
    for (const Case& c : cases) {
        DeleteFileA(ScratchFolder::kFile);
        if (c.file) Write(c.file);
        Write("[Overclock]\r\nInWatch=1\r\nNoShowOverClkMsg=1\r\n", ScratchFolder::kCopy);
        SetFileAttributesA(ScratchFolder::kCopy, c.copyAttributes);
        EXPECT_FALSE(Support.GetInWatch());
        EXPECT_EQ(Support.GetVoltShift(), c.file != nullptr);
        EXPECT_TRUE(Support.WriteIniString("Overclock", "RecoverToDef", "1"));
        EXPECT_EQ(File(), c.after);
        EXPECT_FALSE(Exists(ScratchFolder::kCopy));
        EXPECT_FALSE(Support.GetInWatch());
        EXPECT_FALSE(Support.GetNoShowOverClkMsg());
        SetFileAttributesA(ScratchFolder::kFile, FILE_ATTRIBUTE_NORMAL);
    }
}

// A write that cannot be made says so and leaves the file as it was: here the file's place, or its
// copy's, is taken by a folder.
TEST_F(Settings, AWriteThatCannotBeMadeFailsAndLeavesTheFileAsItWas) {
    const char text[] = "[Overclock]\r\nInWatch=1\r\n";
    for (const char* folder : {ScratchFolder::kFile, ScratchFolder::kCopy}) {
        SCOPED_TRACE(folder);
        DeleteFileA(ScratchFolder::kFile);
        if (folder == ScratchFolder::kCopy) Write(text);
        ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
        EXPECT_FALSE(Support.WriteIniString("Overclock", "InWatch", "0"));
        EXPECT_FALSE(Support.WriteIniString("Overclock", "InWatch", nullptr));
        EXPECT_EQ(Support.GetInWatch(), folder == ScratchFolder::kCopy);
        RemoveDirectoryA(folder);
    }
    EXPECT_EQ(File(), "[Overclock]\nInWatch=1\n");
    EXPECT_TRUE(Support.WriteIniString("Overclock", "InWatch", "0"));
    EXPECT_FALSE(Support.GetInWatch());
}

// The watchdog thread writes "InWatch" while the main thread writes its own keys: neither write
// loses the other's key.
TEST_F(Settings, TwoThreadsWritingKeepEachOthersKeys) {
    const int kWrites = 150;
    Write("[Overclock]\r\nHWDefCPUClk=133.3\r\n");
    int failed = 0;
    std::thread watchdog([&failed] {
        for (int n = 0; n < kWrites; ++n)
            if (!Support.WriteIniString("Overclock", "InWatch", std::to_string(n).c_str()))
                ++failed;
    });
    int mainFailed = 0;
    for (int n = 0; n < kWrites; ++n)
        if (!Support.WriteIniString("Overclock", "SafeFreq", std::to_string(n).c_str()))
            ++mainFailed;
    watchdog.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mainFailed, 0);
    std::string last = std::to_string(kWrites - 1);
    for (const std::string& line :
         {std::string("HWDefCPUClk=133.3"), "InWatch=" + last, "SafeFreq=" + last})
        EXPECT_TRUE(FileHas(line)) << line << " in\n" << File();
}

}  // namespace
