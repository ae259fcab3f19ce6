/*
 * Builds the About panel's labels from two tables, one of fixed captions and one of value labels,
 * each entry naming the form member it fills, then writes the value labels once from what the
 * hardware manager found in Support. The constructor creates every label before it calls
 * ShowHardwareInfo, which writes through those same members.
 */
#include "panel/InfoUnit.h"

#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/hub/PciMchIo.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "hardware/voltage/GpioVoltIo.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

TInfoForm* InfoForm = nullptr;

namespace {

// The fixed captions, bold and transparent; the version's label takes the size of its text.
struct TCaptionDesign {
    // The form's field that receives the created label; the constructor assigns through it, so
    // each entry must name a distinct member declared in the header.
    TLabel* TInfoForm::*Member;
    const char* Name;
    const char* Caption;
    int Left, Top, Width, Height;  // Width 0: sized to the text
    TAlignment Alignment;
    int FontHeight;
    TColor Color;
};

// Label6 is the one entry with width 0, so only the version caption sizes itself to its text.
const TCaptionDesign Captions[] = {
    {&TInfoForm::Label6, "Label6", "Version : 0.9.7.6", 104, 41, 0, 0, taLeftJustify, 13, clYellow},
    {&TInfoForm::Label1, "Label1", "BIOS Model : ", 24, 61, 93, 20, taLeftJustify, 12, clLime},
    {&TInfoForm::Label9, "Label9", "Memory Controller Hub : ", 24, 74, 149, 20, taLeftJustify, 12,
     clLime},
    {&TInfoForm::Label4, "Label4", "Hardware Monitor : ", 20, 118, 112, 20, taRightJustify, 12,
     clLime},
    {&TInfoForm::Label2, "Label2", "Clock Generator : ", 20, 131, 112, 20, taRightJustify, 12,
     clLime},
    {&TInfoForm::Label3, "Label3", "Over Voltage : ", 20, 144, 112, 20, taRightJustify, 12, clLime},
};

// The value labels: one line high, so a longer text shows only its first line.
struct TValueDesign {
    TLabel* TInfoForm::*Member;
    const char* Name;
    int Left, Top, Width, Height;
};

const TValueDesign Values[] = {
    {&TInfoForm::lblBIOSModel, "lblBIOSModel", 104, 57, 148, 20},
    {&TInfoForm::lblMCH, "lblMCH", 40, 88, 211, 20},
    {&TInfoForm::lblHWMonitor, "lblHWMonitor", 128, 117, 155, 20},
    {&TInfoForm::lblClkGen, "lblClkGen", 128, 130, 155, 20},
    {&TInfoForm::lblOverClker, "lblOverClker", 128, 142, 155, 20},
};

TLabel* MakeLabel(TInfoForm* Form, const char* Name, int Left, int Top, int Width, int Height) {
    auto* label = new TLabel(Form, Name);
    // Width 0 turns auto-size on so the label takes its text's size; any other width keeps the
    // fixed bounds given here.
    label->SetAutoSize(Width == 0);
    label->SetBounds(Left, Top, Width, Height);
    label->SetTransparent(true);
    return label;
}

// A chip's line: its name, with its description as the hint.
template <class TChip>
void ShowChip(TLabel* Label, const TChip* Chip) {
    Label->SetCaption(Chip->GetName());
    Label->SetHint(Chip->GetDescription());
    Label->SetShowHint(true);
}

}  // namespace

TInfoForm::TInfoForm(TComponent* Owner) : TForm(Owner, "TInfoForm") {
    Image1 = DesignPanel(this, "InfoForm", 259, 200, QV_RGN_ABOUT, "Image1", IDB_ABOUT_BK);
    for (const TCaptionDesign& d : Captions) {
        TLabel* label = MakeLabel(this, d.Name, d.Left, d.Top, d.Width, d.Height);
        label->SetAlignment(d.Alignment);
        label->SetFont("MS Sans Serif", d.FontHeight, true, d.Color);
        label->SetCaption(d.Caption);
        // Stores the new label in the member the entry names, so the header's fields point at the
        // labels built here.
        this->*d.Member = label;
    }
    for (const TValueDesign& d : Values) {
        TLabel* label = MakeLabel(this, d.Name, d.Left, d.Top, d.Width, d.Height);
        // The height stays one line, so a text that wraps shows only its first line inside the
        // bounds.
        label->SetWordWrap(true);
        label->SetFont("MS Sans Serif", 11, true, clAqua);
        this->*d.Member = label;
    }
    IsOpen = false;
    ShowHardwareInfo();
}

void TInfoForm::ShowHardwareInfo() {
    lblBIOSModel->SetCaption(Support.BiosIdString);
    lblBIOSModel->SetHint("Mainboard BIOS Version");
    lblBIOSModel->SetShowHint(true);
    // A chip that was not found leaves its value label with no caption set by this code.
    if (Support.Mch) ShowChip(lblMCH, Support.Mch);
    if (Support.ClockGen) ShowChip(lblClkGen, Support.ClockGen);
    // The over-voltage line shows OverclkIo when there is one, and GpioVolt only when there is
    // none.
    if (Support.OverclkIo) ShowChip(lblOverClker, Support.OverclkIo);
    else if (Support.GpioVolt) ShowChip(lblOverClker, Support.GpioVolt);
    if (Support.HwMonitor) ShowChip(lblHWMonitor, Support.HwMonitor);
}
