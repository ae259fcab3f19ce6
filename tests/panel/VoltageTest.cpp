// The Voltage panel in process on the virtual mainboard's ATXP3 and ICS clock chip: Yes and No
// as the chips see them (the true voltages and clock, the order of the writes, the hourglass
// while the chips are written), the warning before No, and the settings on disk.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "PanelDriving.h"
#include "PanelForms.h"
#include "board/clockgen/ClockChips.h"
#include "board/voltage/ATXP3.h"
#include "board/voltage/VoltageChips.h"
#include "classlib/Application.h"
#include "classlib/Format.h"
#include "classlib/InitOrder.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/manager/MSupport.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "panel/MainUnit.h"
#include "panel/OkDlg.h"
#include "panel/OverclockUnit.h"
#include "panel/VoltUnit.h"
#include "tests/clockgen/IcsBoard.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

const char kIni[] = ".\\qvpanel.ini";

// The board's ATXP3 for a processor of 1.5 V, feeding no monitor, noting the screen's cursor at
// every write.
class CursorNotingChip : public board::ATXP3 {
public:
    CursorNotingChip() : ATXP3(1500, nullptr) {}
    std::vector<TCursor> cursors;
    bool WriteByteData(uint8_t command, uint8_t value) override {
        cursors.push_back(Screen->Cursor);
        return ATXP3::WriteByteData(command, value);
    }
};

std::vector<std::string> StoredKeys() {
    char keys[4096] = {};
    DWORD n = GetPrivateProfileStringA("Overclock", nullptr, "", keys, sizeof keys, kIni);
    std::vector<std::string> out;
    for (const char* k = keys; k < keys + n && *k; k += strlen(k) + 1) out.push_back(k);
    return out;
}

// The switch as it shows: "on" (Yes lit), "off" (No lit) or "mixed".
std::string SwitchShown() {
    bool on = VoltForm->imgYesOn->Visible() && !VoltForm->imgYesOff->Visible() &&
              !VoltForm->imgNoOn->Visible() && VoltForm->imgNoOff->Visible();
    bool off = !VoltForm->imgYesOn->Visible() && VoltForm->imgYesOff->Visible() &&
               VoltForm->imgNoOn->Visible() && !VoltForm->imgNoOff->Visible();
    return on ? "on" : off ? "off" : "mixed";
}

void Click(TPanel* Position) {
    SendMessageA(Position->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(Position->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

class VoltagePanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        UsePrivateSettings();
        CreatePanelForms();
        MainForm->SlideStepWait = [] {};
    }
    static void TearDownTestSuite() { DeletePanelForms(); }

    void SetUp() override {
        UsePrivateSettings();
        board_.FindHub();
        board_.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        Support.DefaultCpuClock = Support.ClockGen->GetDefaultCpuClock();
        Support.RefreshClocks();
        board_.Bus().Detach(board::kVoltageChipAddress);
        chip_ = board_.Machine().Adopt(new CursorNotingChip);
        chip_->PowerOn();
        board_.Bus().Attach(board::kVoltageChipAddress, chip_);
        Support.DetectVoltageControl();
        ASSERT_NE(Support.OverclkIo, nullptr);
        Support.ReadVoltages();
        VoltForm->ShowVoltages();
        if (!VoltForm->IsOpen) MainForm->VoltageClick(nullptr);
        ASSERT_TRUE(VoltForm->Enabled());
        board_.ClearTraffic();
    }
    void TearDown() override {
        delete Support.OverclkIo;
        Support.OverclkIo = nullptr;
        Support.CoreVoltage = Support.DimmVoltage = 0;
    }

    // The voltage controller's writes since the last clear: "00:28", "05:00", "06:02".
    std::vector<std::string> VoltageWrites() {
        std::vector<std::string> out;
        board::SmbusBus& bus = board_.Bus();
        for (uint32_t i = 0; i < bus.LogCount(); ++i) {
            const board::SmbusTransaction& t = bus.LogEntry(i);
            if (t.address != board::kVoltageChipAddress || t.read) continue;
            char text[16];
            snprintf(text, sizeof text, "%02X:%02X", t.command, t.bytes[0]);
            out.push_back(text);
        }
        return out;
    }
    // Whether the first write to the voltage controller comes after a write to the clock chip.
    bool ClockWrittenBeforeVoltages() {
        board::SmbusBus& bus = board_.Bus();
        bool clock = false;
        for (uint32_t i = 0; i < bus.LogCount(); ++i) {
            const board::SmbusTransaction& t = bus.LogEntry(i);
            if (t.read) continue;
            if (t.address == board::kVoltageChipAddress) return clock;
            if (t.address == board::kClockChipAddress) clock = true;
        }
        return false;
    }
    bool AllHourGlass() {
        for (TCursor c : chip_->cursors)
            if (c != crHourGlass) return false;
        return !chip_->cursors.empty();
    }
    // The warning before No: its caption and lines, then the answer.
    std::vector<std::string> AnswerNo(bool Ok, std::string* Caption = nullptr,
                                      TCursor* CursorShown = nullptr) {
        std::vector<std::string> lines;
        ModalDriver driver("TOKBottomDlg", [&](TForm* form) {
            auto* dialog = static_cast<TOKBottomDlg*>(form);
            if (Caption) *Caption = dialog->Caption().c_str();
            if (CursorShown) *CursorShown = Screen->Cursor;
            for (int i = 0; i < dialog->Memo1->Lines->Count(); ++i)
                lines.push_back(dialog->Memo1->Lines->Strings(i).c_str());
            Press(Ok ? dialog->OKBtn : dialog->CancelBtn);
        });
        Click(VoltForm->btnNo);
        EXPECT_EQ(driver.Answered(), 1);
        return lines;
    }

    IcsBoard board_{"cjw-865pe"};
    CursorNotingChip* chip_ = nullptr;
};

// The two unit captions of the design lie beyond the client area, and so beyond the outline
// that the skin's region cuts from it: present, shown, never seen.
TEST_F(VoltagePanel, UnitCaptionsLieBeyondTheOutline) {
    const struct {
        const char* name;
        int top;
    } captions[] = {{"Label3", 52}, {"Label4", 97}};
    for (const auto& c : captions) {
        SCOPED_TRACE(c.name);
        TLabel* label = nullptr;
        for (int i = 0; i < VoltForm->ComponentCount() && !label; ++i)
            if (VoltForm->Components(i)->Name == c.name)
                label = dynamic_cast<TLabel*>(VoltForm->Components(i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), "Volts");
        EXPECT_EQ(label->Left(), 268);
        EXPECT_EQ(label->Top(), c.top);
        EXPECT_TRUE(label->Font().Bold);
        EXPECT_EQ(label->Font().Color, clSilver);
        EXPECT_TRUE(label->Visible());
        EXPECT_GE(label->Left(), VoltForm->ClientWidth());
    }
    EXPECT_EQ(VoltForm->ClientWidth(), 264);
}

TEST_F(VoltagePanel, YesRaisesBothToTheSameLevelsEveryTimeAndStoresTheShift) {
    EXPECT_EQ(VoltForm->lblVoltCore->Caption(), "1.5");
    EXPECT_EQ(VoltForm->lblVoltDimm->Caption(), "2.5");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        DeleteFileA(kIni);
        board_.ClearTraffic();
        chip_->cursors.clear();
        Click(VoltForm->btnYes);
        EXPECT_EQ(VoltageWrites(), (std::vector<std::string>{"00:28", "05:00", "06:02"}));
        EXPECT_EQ(chip_->CoreMv(), 1650u);
        EXPECT_EQ(chip_->DimmMv(), 2700u);
        EXPECT_EQ(ReadSetting("VoltShift"), "1");
        EXPECT_EQ(VoltForm->lblVoltCore->Caption(), FloatToStr(Support.CoreVoltage));
        EXPECT_EQ(VoltForm->lblVoltCore->Caption(), "1.65");
        EXPECT_EQ(VoltForm->lblVoltDimm->Caption(), "2.7");
        EXPECT_EQ(SwitchShown(), "on");
        EXPECT_TRUE(AllHourGlass()) << "the hourglass while the chip is written";
        EXPECT_EQ(static_cast<TCursor>(Screen->Cursor), crDefault);
    }
}

TEST_F(VoltagePanel, NoWhileTheStoredShiftIsOffDoesNothing) {
    board_.Bus().WriteByteData(board::kVoltageChipAddress, 0, 0x28);  // raised by other means
    Support.ReadVoltages();
    VoltForm->ShowVoltages();
    VoltForm->SetShiftImages(true);  // the pictures do not decide
    board_.ClearTraffic();
    ModalDriver driver("TOKBottomDlg", [](TForm* form) { form->Close(); });
    Click(VoltForm->btnNo);
    EXPECT_EQ(driver.Answered(), 0);
    EXPECT_EQ(board_.Bus().LogCount(), 0u);
    EXPECT_TRUE(StoredKeys().empty());
    EXPECT_EQ(chip_->CoreMv(), 1650u);
    EXPECT_EQ(VoltForm->lblVoltCore->Caption(), "1.65");
    EXPECT_EQ(SwitchShown(), "on");
    VoltForm->SetShiftImages(false);
}

TEST_F(VoltagePanel, NoWarnsFirstAndCancelChangesNothing) {
    Click(VoltForm->btnYes);
    board_.ClearTraffic();
    std::string caption;
    TCursor shown = crDefault;
    std::vector<std::string> lines = AnswerNo(false, &caption, &shown);
    EXPECT_EQ(caption, "Warning!");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Suddently decrease voltage may affect the system stability especially "
                         "when the over clock percentage is above 110 %. So the utility will "
                         "auto-reset all the states of system to the original hardware default "
                         "settings to make system stable.",
                         "", "Do you want to proceed?"}));
    EXPECT_EQ(shown, crHourGlass) << "the hourglass stays while the warning shows";
    EXPECT_EQ(static_cast<TCursor>(Screen->Cursor), crDefault);
    EXPECT_EQ(board_.Bus().LogCount(), 0u);
    EXPECT_EQ(ReadSetting("VoltShift"), "1");
    EXPECT_EQ(chip_->CoreMv(), 1650u);
    EXPECT_EQ(SwitchShown(), "on");
}

// At about 105 % (the default clock is 200 MHz): the clock goes back to the default and is
// stored, then both voltages; without a clock generator only the voltages.
TEST_F(VoltagePanel, NoConfirmedPutsClockAndVoltagesBack) {
    struct Case {
        bool clockGen;
    } cases[] = {{true}, {false}};
    I2cClockGenIo* clockGen = Support.ClockGen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockGen ? "with a clock generator" : "without one");
        Support.ClockGen = clockGen;
        Support.SetCpuClock(Support.DefaultCpuClock + 10, true);
        Support.RefreshClocks();
        MainForm->UpdateClockDisplay();
        OverclockForm->ShowCpuClock();
        const uint32_t overclocked = board_.Chip().CpuKHz();
        ASSERT_GT(overclocked, 209000u);
        Click(VoltForm->btnYes);
        if (!c.clockGen) Support.ClockGen = nullptr;
        DeleteFileA(kIni);
        WriteSetting("VoltShift", "1");
        board_.ClearTraffic();
        chip_->cursors.clear();

        AnswerNo(true);

        EXPECT_EQ(VoltageWrites(), (std::vector<std::string>{"00:2E", "05:00", "06:06"}));
        EXPECT_EQ(chip_->CoreMv(), 1500u);
        EXPECT_EQ(chip_->DimmMv(), 2500u);
        EXPECT_TRUE(AllHourGlass());
        EXPECT_EQ(static_cast<TCursor>(Screen->Cursor), crDefault);
        EXPECT_EQ(ReadSetting("VoltShift"), "0");
        EXPECT_EQ(VoltForm->lblVoltCore->Caption(), "1.5");
        EXPECT_EQ(VoltForm->lblVoltDimm->Caption(), "2.5");
        EXPECT_EQ(SwitchShown(), "off");
        if (c.clockGen) {
            EXPECT_TRUE(ClockWrittenBeforeVoltages());
            EXPECT_NEAR(board_.Chip().CpuKHz() / 1000.0, Support.DefaultCpuClock, 0.25);
            EXPECT_EQ(ReadSetting("SafeFreq"), FloatToStr(Support.CpuClock).c_str());
            EXPECT_EQ(MainForm->lblCPUClock->Caption(), FloatToStr(Support.CpuClock));
            EXPECT_EQ(OverclockForm->lblNewCPUClk->Caption(), FloatToStr(Support.CpuClock));
        } else {
            EXPECT_EQ(board_.Chip().CpuKHz(), overclocked) << "the clock is left alone";
            EXPECT_EQ(ReadSetting("SafeFreq"), "");
        }
    }
    Support.ClockGen = clockGen;
}

// The main window where the utility starts it, in the work area's bottom-right corner, and the
// panel open above it: the warning, centred on the panel, would reach past the work area's right
// edge. It lies wholly inside, at that edge, still centred on the panel from top to bottom.
TEST_F(VoltagePanel, WarningOfThePanelInTheCornerLiesInsideTheWorkArea) {
    MainForm->VoltageClick(nullptr);  // home, to be placed with the main window
    MainForm->SetEnabled(false);      // shown without activation
    MainForm->Show();
    MainForm->VoltageClick(nullptr);
    ASSERT_TRUE(VoltForm->IsOpen);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    ASSERT_EQ(MainForm->Left() + MainForm->Width(), work.right);
    ASSERT_EQ(VoltForm->Top() + VoltForm->Height(), MainForm->Top());
    Click(VoltForm->btnYes);
    RECT place = {};
    ModalDriver driver("TOKBottomDlg", [&](TForm* form) {
        GetWindowRect(form->Handle(), &place);
        Press(static_cast<TOKBottomDlg*>(form)->CancelBtn);
    });
    Click(VoltForm->btnNo);
    MainForm->Hide();
    MainForm->SetEnabled(true);
    ASSERT_EQ(driver.Answered(), 1);
    const LONG width = place.right - place.left, height = place.bottom - place.top;
    ASSERT_GT(VoltForm->Left() + (VoltForm->Width() - width) / 2 + width, work.right)
        << "centred on the panel, the warning would fit";
    EXPECT_EQ(place.right, work.right);
    EXPECT_GE(place.left, work.left);
    EXPECT_EQ(place.top, VoltForm->Top() + (VoltForm->Height() - height) / 2);
    EXPECT_GE(place.top, work.top);
    EXPECT_LE(place.bottom, work.bottom);
}

}  // namespace
