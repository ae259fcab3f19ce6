// The About panel in process: the manager's own detection on two preset boards of the virtual
// mainboard (the BIOS identification read from the board's ROM, the hub, the clock generator and
// the hardware monitor and the voltage controller found on its PCI bus, SMBus and Super I/O
// ports), then the panel as the utility constructs it. Which voltage controller's line wins is
// shown with the test's own controllers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "board/Preset.h"
#include "classlib/Application.h"
#include "classlib/InitOrder.h"
#include "hardware/access/IOInterface.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "hardware/voltage/GpioVoltIo.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "mgrops/ScratchFolder.h"
#include "panel/InfoUnit.h"
#include "support/InProcessBoard.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

std::string Text(const AnsiString& S) { return S.c_str(); }

// The manager's fields as its start-up leaves them on the preset board: the driver's device, the
// BIOS identification and the board model, and each family searched in the start-up's order.
class DetectedBoard {
public:
    explicit DetectedBoard(const char* Preset) : board_(Preset) {
        SMBusHostKind = 0;
        SMBusBasePort = 0;
        Support.IsWinNT = true;
        Support.DriverHandle = InProcessBoard::Handle();
        Support.SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
        Support.ReadBiosIdString();
        Support.DeriveBoardModel();
        Support.DetectMch();
        Support.DetectClockGen();
        Support.DetectHwMonitor();
        Support.DetectVoltageControl();
    }
    ~DetectedBoard() {
        Support.ReleaseChips();
        CloseHandle(Support.SMBusSemaphore);
        Support.SMBusSemaphore = 0;
        Support.DriverHandle = 0;
        Support.IsWinNT = false;
        Support.BiosIdString = "";
        Support.BoardModel = "";
        SMBusHostKind = 0;
        SMBusBasePort = 0;
    }

private:
    ScratchFolder scratch_;
    InProcessBoard board_;
};

// The panel as the entry point creates it; deleted with the test.
class AboutPanel {
public:
    AboutPanel() { InfoForm = form_ = new TInfoForm(Application); }
    ~AboutPanel() {
        delete form_;
        InfoForm = nullptr;
    }
    TInfoForm* operator->() const { return form_; }

private:
    TInfoForm* form_;
};

void ExpectLine(TLabel* Label, const std::string& Caption, const std::string& Hint) {
    SCOPED_TRACE(Text(Label->Name));
    EXPECT_EQ(Text(Label->Caption()), Caption);
    EXPECT_EQ(Text(Label->Hint()), Hint);
    EXPECT_EQ(Label->ShowHint(), !Hint.empty());
}

struct BoardCase {
    const char* preset;
    const char* hub;
    const char* hubDescription;
    const char* clockGen;
    const char* clockGenDescription;
    const char* monitor;
    const char* monitorDescription;
    const char* voltage;
    const char* voltageDescription;
};

const char kAttansic[] = "Attansic Jumper Free Over Clock Controller";

const BoardCase kBoards[] = {
    {"cjw-865pe", "Intel 865PE MCH", "Intel 865PE Memory Controller Hub for DDR", "ICS950218",
     "ICS Programmable Timing ControlHub", "IT8712F",
     "ITE Environment Control Low Pin Count Input/Output", "ATXP3", kAttansic},
    {"hzk-845", "Intel 845 MCH", "Intel 845 Memory Controller Hub for DDR", "ICS950218",
     "ICS Programmable Timing ControlHub", "W83697HF", "Winbond Super I/O( including H/W Monitor )",
     "ATXP3", kAttansic},
    // An Athlon board: the other controller model, and no clock generator, whose line stays empty.
    {"kvt-kt600", "VIA KT266(A)/333/400/600", "VIA KT266(A)/KT333/KT400/KT600 North Bridge", "", "",
     "W83697HF", "Winbond Super I/O( including H/W Monitor )", "ATXP1", kAttansic},
};

class AboutOnBoard : public ::testing::TestWithParam<BoardCase> {};

TEST_P(AboutOnBoard, ShowsTheBiosAndTheChipsFound) {
    const BoardCase& c = GetParam();
    DetectedBoard detected(c.preset);
    ASSERT_NE(board::FindPreset(c.preset), nullptr);
    AboutPanel about;

    ExpectLine(about->lblBIOSModel, board::FindPreset(c.preset)->biosId, "Mainboard BIOS Version");
    ExpectLine(about->lblMCH, c.hub, c.hubDescription);
    ExpectLine(about->lblClkGen, c.clockGen, c.clockGenDescription);
    ExpectLine(about->lblHWMonitor, c.monitor, c.monitorDescription);
    ExpectLine(about->lblOverClker, c.voltage, c.voltageDescription);
    EXPECT_FALSE(about->IsOpen);
}

INSTANTIATE_TEST_SUITE_P(Presets, AboutOnBoard, ::testing::ValuesIn(kBoards),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             std::string name = info.param.preset;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// Without the driver the manager found nothing: the BIOS line keeps only its hint, and the fixed
// captions stand as designed.
TEST(About, WithoutTheDriverOnlyTheCaptionsShow) {
    ScratchFolder scratch;
    AboutPanel about;
    struct Caption {
        TLabel* label;
        const char* text;
        int left, top, width, height;
    };
    const Caption captions[] = {
        {about->Label1, "BIOS Model : ", 24, 61, 93, 20},
        {about->Label9, "Memory Controller Hub : ", 24, 74, 149, 20},
        {about->Label4, "Hardware Monitor : ", 20, 118, 112, 20},
        {about->Label2, "Clock Generator : ", 20, 131, 112, 20},
        {about->Label3, "Over Voltage : ", 20, 144, 112, 20},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.label->Caption()), c.text);
        EXPECT_EQ(c.label->Left(), c.left);
        EXPECT_EQ(c.label->Top(), c.top);
        EXPECT_EQ(c.label->Width(), c.width);
        EXPECT_EQ(c.label->Height(), c.height);
    }
    // The version's label takes the size of its text.
    EXPECT_EQ(Text(about->Label6->Caption()), "Version : 0.9.7.6");
    EXPECT_EQ(about->Label6->Left(), 104);
    EXPECT_EQ(about->Label6->Top(), 41);
    EXPECT_GT(about->Label6->Width(), about->Label1->Width());

    ExpectLine(about->lblBIOSModel, "", "Mainboard BIOS Version");
    for (TLabel* line :
         {about->lblMCH, about->lblHWMonitor, about->lblClkGen, about->lblOverClker}) {
        ExpectLine(line, "", "");
    }
    EXPECT_EQ(about->ClientWidth(), 259);
    EXPECT_EQ(about->ClientHeight(), 200);
    EXPECT_FALSE(about->Enabled());
}

class TestOverclk : public I2cOverclkIo {
public:
    TestOverclk() {
        Name = "jumper-free stand-in";
        Description = "its description";
    }
    bool Detect() override { return true; }
    double GetDefaultVcore() override { return 1.5; }
    double GetCurrentVcore() override { return 1.5; }
    double GetVdimm() override { return 2.5; }
    void RaiseVcore() override {}
    void RaiseVdimm() override {}
    void RestoreVcore() override {}
    void RestoreVdimm() override {}
    void SetVcore(double) override {}
    void SetVdimm(double) override {}
};

class TestGpioVolt : public GpioVoltIo {
public:
    TestGpioVolt() {
        Name = "GPIO stand-in";
        Description = "the GPIO one's description";
    }
    void SetVcore(double) override {}
    void SetVdimm(double) override {}
    bool Detect() override { return true; }
    double GetDefaultVcore() override { return 1.5; }
    double GetCurrentVcore() override { return 1.5; }
    double GetVdimm() override { return 2.5; }
    void RaiseVcore() override {}
    void RaiseVdimm() override {}
    void RestoreVcore() override {}
    void RestoreVdimm() override {}
};

// The line after "Over Voltage : " names the jumper-free controller when there is one, else the
// GPIO controller, else nothing.
TEST(About, OverVoltageNamesTheJumperFreeControllerFirst) {
    ScratchFolder scratch;
    TestOverclk jumperFree;
    TestGpioVolt gpio;
    struct Case {
        I2cOverclkIo* overclk;
        GpioVoltIo* gpio;
        const char* caption;
        const char* hint;
    } const cases[] = {
        {&jumperFree, &gpio, "jumper-free stand-in", "its description"},
        {&jumperFree, nullptr, "jumper-free stand-in", "its description"},
        {nullptr, &gpio, "GPIO stand-in", "the GPIO one's description"},
        {nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Support.OverclkIo = c.overclk;
        Support.GpioVolt = c.gpio;
        AboutPanel about;
        ExpectLine(about->lblOverClker, c.caption, c.hint);
    }
    Support.OverclkIo = nullptr;
    Support.GpioVolt = nullptr;
}

}  // namespace
