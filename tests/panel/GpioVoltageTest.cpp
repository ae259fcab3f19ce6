// The Voltage panel in process on boards that shift their voltages through south-bridge GPIO
// pins: a read-out whose control the board's section leaves off, by its key or by a step list
// that does not describe the steps, is hidden, and Yes and No drive the pins of the voltages
// that are on, as the board's regulators and monitor see them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "PanelDriving.h"
#include "PanelForms.h"
#include "classlib/InitOrder.h"
#include "hardware/manager/MSupport.h"
#include "hardware/voltage/GpioVoltIo.h"
#include "panel/MainUnit.h"
#include "panel/OkDlg.h"
#include "panel/VoltUnit.h"
#include "tests/gpio/GpioBoard.h"

MSupport Support __attribute__((init_priority(QV_INIT_SUPPORT))) (MSupport::Idle);

namespace {

void Click(TPanel* Position) {
    SendMessageA(Position->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(Position->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

void ConfirmNo() {
    ModalDriver driver("TOKBottomDlg",
                       [](TForm* form) { Press(static_cast<TOKBottomDlg*>(form)->OKBtn); });
    Click(VoltForm->btnNo);
    EXPECT_EQ(driver.Answered(), 1);
}

TEST(GpioVoltagePanel, ShowsAndShiftsOnlyTheVoltagesUnderControl) {
    struct Case {
        const char* preset;
        const char* model;
        const char* vcore;
        const char* vdimm;
        bool coreShown, dimmShown;
        const char *core, *dimm;              // the captions at start
        int32_t raisedCoreMv;                 // the monitor's input after Yes
        uint32_t raisedDimmMv;                // the DIMM regulator's output after Yes
        const char *raisedCore, *raisedDimm;  // the captions after Yes
        int32_t restoredCoreMv;
        // A list that does not give four usable steps leaves its control off like the key.
        const char* vcoreList = "10,5,3,0";
        const char* vdimmList = "2.5,2.6,2.7,2.8";
    } cases[] = {
        {"gvb-kt600", "GVB", "0", "1", false, true, "0", "2.5", 1650, 2700, "0", "2.7", 1650},
        {"gva-p4x400", "GVA", "1", "0", true, false, "1.5", "0", 1650, 2500, "1.65", "0", 1500},
        {"gic-865pe", "GIC", "1", "1", true, true, "1.6", "2.5", 1648, 2600, "1.65", "2.6", 1600},
        {"gsa-sis648", "GSA", "1", "1", false, true, "0", "2.5", 1500, 2700, "0", "2.7", 1500,
         "10,5,3"},
        {"gva-p4x400", "GVA", "1", "1", true, false, "1.5", "0", 1650, 2500, "1.65", "0", 1500,
         "10,5,3,0", "1e308,1e308,1e308,1e308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.vcoreList + " / " + c.vdimmList);
        GpioSection section;
        section.vcore = c.vcore;
        section.vdimm = c.vdimm;
        section.vcoreList = c.vcoreList;
        section.vdimmList = c.vdimmList;
        GpioBoard board(c.preset, c.model, section);
        Support.DetectVoltageControl();
        ASSERT_NE(Support.GpioVolt, nullptr);
        Support.VoltShiftOff();
        Support.ReadVoltages();
        CreatePanelForms();
        MainForm->SlideStepWait = [] {};
        MainForm->VoltageClick(nullptr);
        EXPECT_EQ(VoltForm->lblVoltCore->Visible(), c.coreShown);
        EXPECT_EQ(VoltForm->lblVoltDimm->Visible(), c.dimmShown);
        EXPECT_EQ(VoltForm->lblVoltCore->Caption(), c.core);
        EXPECT_EQ(VoltForm->lblVoltDimm->Caption(), c.dimm);

        Click(VoltForm->btnYes);
        EXPECT_EQ(board.MonitorCoreMv(), c.raisedCoreMv);
        EXPECT_EQ(board.Block().DimmMv(), c.raisedDimmMv);
        EXPECT_EQ(VoltForm->lblVoltCore->Caption(), c.raisedCore);
        EXPECT_EQ(VoltForm->lblVoltDimm->Caption(), c.raisedDimm);
        EXPECT_EQ(VoltForm->lblVoltCore->Visible(), c.coreShown);
        EXPECT_EQ(VoltForm->lblVoltDimm->Visible(), c.dimmShown);

        ConfirmNo();
        EXPECT_EQ(board.MonitorCoreMv(), c.restoredCoreMv);
        EXPECT_EQ(board.Block().DimmMv(), 2500u);
        EXPECT_EQ(VoltForm->lblVoltCore->Caption(), c.core);
        EXPECT_EQ(VoltForm->lblVoltDimm->Caption(), c.dimm);
        DeletePanelForms();
        Support.CoreVoltage = Support.DimmVoltage = 0;
    }
}

}  // namespace
