// The About panel in process: the manager's own detection on every preset board of the virtual
// mainboard (the BIOS identification read from the board's ROM, the hub, the clock generator and
// the hardware monitor and the voltage controller found on its PCI bus, SMBus and Super I/O
// ports), then the panel as the utility constructs it. Which voltage controller's line wins is
// shown with the test's own controllers.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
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

// The init_priority attribute constructs the global at QV_INIT_SUPPORT, so statics with later
// priorities find it ready.
MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

// Converting to std::string makes EXPECT_EQ compare the text, not the pointers.
std::string Text(const AnsiString& S) { return S.c_str(); }

// The manager's fields as its start-up leaves them on the preset board: the driver's device, the
// BIOS identification and the board model, and each family searched in the start-up's order. A
// board whose GPIO pins shift its voltages has its section switch that on, as its users have it.
class DetectedBoard {
public:
    // The steps run in start-up order. The SMBus globals are zeroed so the detection searches from
    // scratch. The driver handle is set before ReadBiosIdString reads the ROM. The model is
    // derived before the GPIO keys, because the model names their section. The keys are written
    // before DetectVoltageControl runs.
    DetectedBoard(const char* Preset, bool GpioSection) : board_(Preset) {
        SMBusHostKind = 0;
        SMBusBasePort = 0;
        Support.IsWinNT = true;
        Support.DriverHandle = InProcessBoard::Handle();
        // The semaphore has an initial and maximum count of 1, so it starts available and admits
        // one holder at a time.
        Support.SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
        Support.ReadBiosIdString();
        Support.DeriveBoardModel();
        if (GpioSection) {
            for (const char* key : {"GPIOOverVolt", "GPIOOverVcore", "GPIOOverVdimm"})
                WritePrivateProfileStringA(Support.BoardModel.c_str(), key, "1", ".\\qvpanel.ini");
        }
        Support.DetectMch();
        Support.DetectClockGen();
        Support.DetectHwMonitor();
        Support.DetectVoltageControl();
    }
    // Releases the detected chips and returns every field the constructor set to its idle value,
    // so the next board's detection starts from nothing.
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
    // scratch_ is declared before board_, so it is constructed first and destroyed last, around
    // the board's whole lifetime.
    ScratchFolder scratch_;
    InProcessBoard board_;
};

// The panel as the entry point creates it; deleted with the test.
class AboutPanel {
public:
    // The global InfoForm is set as well, so code that goes through InfoForm reaches this panel.
    // The destructor nulls it after the delete so it never points at a freed form.
    AboutPanel() { InfoForm = form_ = new TInfoForm(Application); }
    ~AboutPanel() {
        delete form_;
        InfoForm = nullptr;
    }
    // Lets a test reach the form's labels as about->lblMCH.
    TInfoForm* operator->() const { return form_; }

private:
    TInfoForm* form_;
};

// ShowHint must be on exactly when a hint is expected: an empty line has caption "", hint "" and
// ShowHint false.
void ExpectLine(TLabel* Label, const std::string& Caption, const std::string& Hint) {
    SCOPED_TRACE(Text(Label->Name));
    EXPECT_EQ(Text(Label->Caption()), Caption);
    EXPECT_EQ(Text(Label->Hint()), Hint);
    EXPECT_EQ(Label->ShowHint(), !Hint.empty());
}

// Each chip's name on its line and the description that is the line's hint.
const std::map<std::string, std::string> kDescriptions = {
    {"Intel 845 MCH", "Intel 845 Memory Controller Hub for DDR"},
    {"Intel 845PE MCH", "Intel 845PE Memory Controller Hub for DDR"},
    {"Intel 865PE MCH", "Intel 865PE Memory Controller Hub for DDR"},
    {"Intel 875P MCH", "Intel 875P Memory Controller Hub for DDR"},
    {"VIA KT266(A)/333/400/600", "VIA KT266(A)/KT333/KT400/KT600 North Bridge"},
    {"VIA P4X266E", "VIA VT8753E North Bridge for DDR"},
    {"VIA P4X400", "VIA VT8754 North Bridge for DDR"},
    {"nVidia Crush 17/18", "nVidia Crush 17/18 Memory Controller Hub"},
    {"SiS 648", "SiS 648 Memory Controller Hub"},
    {"SiS 650", "SiS 650 Memory Controller Hub"},
    {"SiS 651", "SiS 651 Memory Controller Hub"},
    {"SiS 740", "SiS 740 Memory Controller Hub"},
    {"ICS950218", "ICS Programmable Timing ControlHub"},
    {"ICS950905", "ICS Programmable Timing Control Hub for P4"},
    {"ICS950910", "ICS Programmable Timing Control Hub for P4"},
    {"ICS94228", "ICS Programmable System Clock Chip for AMD-K7"},
    {"ICS9428", "ICS Programmable Timing Control Hub for AMD K7"},
    {"ICS952005", "ICS Programmable Timing Control Hub for P4"},
    {"ICS952001", "ICS Programmable Timing Control Hub for P4"},
    {"W312-02", "CYPRESS Programmable Timing ControlHub"},
    {"CY28323", "CYPRESS Programmable Timing ControlHub"},
    {"CY28325", "CYPRESS Programmable Timing ControlHub"},
    {"CY28341", "CYPRESS Programmable Timing ControlHub"},
    {"CY28349", "CYPRESS Programmable Timing ControlHub"},
    {"CY28405", "CYPRESS Programmable Timing ControlHub"},
    {"W83627HF", "Winbond Super I/O( including H/W Monitor )"},
    {"W83697HF", "Winbond Super I/O( including H/W Monitor )"},
    {"IT8705F", "ITE Environment Control Low Pin Count Input/Output"},
    {"IT8712F", "ITE Environment Control Low Pin Count Input/Output"},
    {"IT8722F", "ITE Environment Control Low Pin Count Input/Output"},
    {"ATXP1", "Attansic Jumper Free Over Clock Controller"},
    {"ATXP3", "Attansic Jumper Free Over Clock Controller"},
    {"Intel ICH2", "Intel ICH2 GPIO Overvoltage Controller."},
    {"Intel ICH4", "Intel ICH4 GPIO Overvoltage Controller."},
    {"Intel ICH5", "Intel ICH5 GPIO Overvoltage Controller."},
    {"VIA VT8235", "VIA VT8235 GPIO Overvoltage Controller."},
    {"VIA VT8237", "VIA VT8237 GPIO Overvoltage Controller."},
    {"SiS 962/3", "SiS 962/3 GPIO Overvoltage Controller."},
};

// An empty chip name expects a blank line. Any other name must have a row in kDescriptions. If it
// does not, the ASSERT returns from this helper only, and the test goes on to the next line.
void ExpectChip(TLabel* Label, const char* Chip) {
    if (!*Chip) return ExpectLine(Label, "", "");
    auto known = kDescriptions.find(Chip);
    ASSERT_NE(known, kDescriptions.end()) << Chip;
    ExpectLine(Label, Chip, known->second);
}

// What each board's description and comment promise: its hub, clock generator, monitor and
// voltage controller ("" for none).
struct BoardCase {
    const char* preset;
    const char* hub;
    const char* clockGen;
    const char* monitor;
    const char* voltage;
};

// Each row becomes one instance of the parameterised test below. EveryPresetHasItsCase requires
// exactly one row per preset.
const BoardCase kBoards[] = {
    {"cjw-865pe", "Intel 865PE MCH", "ICS950218", "IT8712F", "ATXP3"},
    {"cjwv-845pe", "Intel 845PE MCH", "ICS950218", "W83627HF", "ATXP3"},
    {"hzk-845", "Intel 845 MCH", "ICS950218", "W83697HF", "ATXP3"},
    {"hzr-875p", "Intel 875P MCH", "ICS950218", "IT8712F", "ATXP3"},
    {"pvx-p4x400", "VIA P4X400", "ICS950910", "IT8705F", "ATXP3"},
    {"pxe-p4x266e", "VIA P4X266E", "ICS950905", "W83697HF", ""},
    // The utility has no clock generator for the nForce2's SMBus host.
    {"kwr-nforce2", "nVidia Crush 17/18", "", "IT8712F", ""},
    {"qsf-sis648", "SiS 648", "", "IT8722F", ""},
    {"kvt-kt600", "VIA KT266(A)/333/400/600", "ICS94228", "W83697HF", "ATXP1"},
    {"nfs-nforce2", "nVidia Crush 17/18", "", "IT8712F", "ATXP1"},
    {"gia-845", "Intel 845 MCH", "", "W83627HF", "Intel ICH2"},
    {"gib-845pe", "Intel 845PE MCH", "", "W83627HF", "Intel ICH4"},
    {"gic-865pe", "Intel 865PE MCH", "", "IT8712F", "Intel ICH5"},
    {"gva-p4x400", "VIA P4X400", "", "IT8705F", "VIA VT8235"},
    {"gvb-kt600", "VIA KT266(A)/333/400/600", "", "W83697HF", "VIA VT8237"},
    {"gsa-sis648", "SiS 648", "", "IT8722F", "SiS 962/3"},
    {"k7v-kt400", "VIA KT266(A)/333/400/600", "ICS94228", "W83697HF", ""},
    {"kwr-sis740", "SiS 740", "ICS9428", "IT8705F", ""},
    {"jpx-sis650", "SiS 650", "ICS952005", "W83627HF", ""},
    {"kqx-sis651", "SiS 651", "ICS952001", "IT8712F", ""},
    {"nka-nforce2", "nVidia Crush 17/18", "", "IT8712F", ""},
    {"hcy-845pe", "Intel 845PE MCH", "CY28323", "W83627HF", ""},
    {"hcz-865pe", "Intel 865PE MCH", "CY28405", "IT8712F", ""},
    {"mvk-845pe", "Intel 845PE MCH", "CY28349", "W83697HF", ""},
    {"pcy-p4x266e", "VIA P4X266E", "CY28325", "W83697HF", ""},
    {"pcz-p4x400", "VIA P4X400", "CY28341", "IT8705F", ""},
    {"acy-kt400", "VIA KT266(A)/333/400/600", "W312-02", "IT8712F", ""},
};

// With this, gtest names a failing parameter by its preset alone, not by a byte dump of the
// struct.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.preset; }

class AboutOnBoard : public ::testing::TestWithParam<BoardCase> {};

// The GPIO section is written only for presets that carry gpioVoltage. The panel is constructed
// after the detection, so it reads the chips the detection left in Support.
TEST_P(AboutOnBoard, ShowsTheBiosAndTheChipsFound) {
    const BoardCase& c = GetParam();
    const board::Preset* preset = board::FindPreset(c.preset);
    ASSERT_NE(preset, nullptr);
    SCOPED_TRACE(preset->description);
    DetectedBoard detected(c.preset, preset->gpioVoltage != nullptr);
    AboutPanel about;

    ExpectLine(about->lblBIOSModel, preset->biosId, "Mainboard BIOS Version");
    ExpectChip(about->lblMCH, c.hub);
    ExpectChip(about->lblClkGen, c.clockGen);
    ExpectChip(about->lblHWMonitor, c.monitor);
    ExpectChip(about->lblOverClker, c.voltage);
    // The panel is only constructed and never shown.
    EXPECT_FALSE(about->IsOpen);
}

// The generator makes each instance's name from its preset with '-' turned into '_', so
// "cjw-865pe" runs as Presets/AboutOnBoard.ShowsTheBiosAndTheChipsFound/cjw_865pe.
INSTANTIATE_TEST_SUITE_P(Presets, AboutOnBoard, ::testing::ValuesIn(kBoards),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             std::string name = info.param.preset;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// A board added to the presets has its row above.
TEST(About, EveryPresetHasItsCase) {
    // insert reports false for a preset that appears in two rows. The second loop then requires
    // each preset to appear exactly once.
    std::set<std::string> cases;
    for (const BoardCase& c : kBoards) EXPECT_TRUE(cases.insert(c.preset).second) << c.preset;
    for (uint32_t i = 0; i < board::PresetCount(); ++i)
        EXPECT_EQ(cases.count(board::PresetAt(i).name), 1u) << board::PresetAt(i).name;
}

// Without the driver the manager found nothing: the BIOS line keeps only its hint, and the fixed
// captions stand as designed.
TEST(About, WithoutTheDriverOnlyTheCaptionsShow) {
    // No DetectedBoard is built, so Support keeps its idle fields, and the panel shows the form's
    // fixed layout with empty chip lines.
    ScratchFolder scratch;
    AboutPanel about;
    struct Caption {
        TLabel* label;
        const char* text;
        int left, top, width, height;
    };
    // Left, top, width and height are the form's design values; a layout change shows up here.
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
    // The version text is longer than "BIOS Model : ", so a label that takes the size of its text
    // is wider than Label1's 93.
    EXPECT_GT(about->Label6->Width(), about->Label1->Width());

    ExpectLine(about->lblBIOSModel, "", "Mainboard BIOS Version");
    for (TLabel* line :
         {about->lblMCH, about->lblHWMonitor, about->lblClkGen, about->lblOverClker}) {
        ExpectLine(line, "", "");
    }
    // The client area is 259 by 200 and the form is disabled.
    EXPECT_EQ(about->ClientWidth(), 259);
    EXPECT_EQ(about->ClientHeight(), 200);
    EXPECT_FALSE(about->Enabled());
}

// Detect always succeeds, the voltages are fixed and the setters do nothing. Only Name and
// Description reach the panel.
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

// A GpioVoltIo whose Name and Description the panel can show next to the jumper-free one. The rest
// of its methods are fixed answers.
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
    // Each case builds a new panel after setting the two Support pointers, because the panel reads
    // them when it is constructed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Support.OverclkIo = c.overclk;
        Support.GpioVolt = c.gpio;
        AboutPanel about;
        ExpectLine(about->lblOverClker, c.caption, c.hint);
    }
    // The pointers are cleared so Support holds no addresses of this test's locals once they go
    // out of scope.
    Support.OverclkIo = nullptr;
    Support.GpioVolt = nullptr;
}

}  // namespace
