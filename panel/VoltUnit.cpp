#include "panel/VoltUnit.h"

#include <memory>

#include "classlib/Application.h"
#include "classlib/Format.h"
#include "hardware/manager/MSupport.h"
#include "hardware/voltage/GpioVoltIo.h"
#include "panel/MainUnit.h"
#include "panel/OkDlg.h"
#include "panel/OverclockUnit.h"
#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

TVoltForm* VoltForm = nullptr;

namespace {

const char* const RestoreWarning[] = {
    "Suddently decrease voltage may affect the system stability especially when the over clock "
    "percentage is above 110 %. So the utility will auto-reset all the states of system to the "
    "original hardware default settings to make system stable.",
    "",
    "Do you want to proceed?",
};

// The screen's hourglass for as long as the object lives: the work runs on the main thread, which
// takes no input meanwhile.
class THourGlass {
public:
    THourGlass() { Screen->Cursor = crHourGlass; }
    ~THourGlass() { Screen->Cursor = crDefault; }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

}  // namespace

TVoltForm::TVoltForm(TComponent* Owner) : TForm(Owner, "TVoltForm") {
    Image1 = DesignPanel(this, "VoltForm", 264, 200, QV_RGN_VOLTAGE, "Image1", IDB_VOLT_BK);
    lblVoltCore = Reading("lblVoltCore", 109);
    lblVoltDimm = Reading("lblVoltDimm", 145);
    Label3 = UnitCaption("Label3", 52);
    Label4 = UnitCaption("Label4", 97);
    btnYes = SwitchPosition("btnYes", 52, imgYesOn, "imgYesOn", IDB_YES_ON, imgYesOff, "imgYesOff",
                            IDB_YES_OFF);
    btnNo = SwitchPosition("btnNo", 71, imgNoOn, "imgNoOn", IDB_NO_ON, imgNoOff, "imgNoOff",
                           IDB_NO_OFF);
    btnYes->OnClick = [this](TObject* Sender) { btnYesClick(Sender); };
    btnNo->OnClick = [this](TObject* Sender) { btnNoClick(Sender); };
    SetShiftImages(Support.GetVoltShift());
    HideReadingsWithoutControl();
    ShowVoltages();
}

// A GPIO controller may drive only one of the voltages; the jumper-free one always drives both.
void TVoltForm::HideReadingsWithoutControl() {
    if (!Support.GpioVolt) return;
    if (!Support.GpioVolt->VcoreEnabled) lblVoltCore->SetVisible(false);
    if (!Support.GpioVolt->VdimmEnabled) lblVoltDimm->SetVisible(false);
}

TLabel* TVoltForm::Reading(const char* Name, int Top) {
    auto* label = new TLabel(this, Name);
    label->SetAutoSize(false);
    label->SetBounds(88, Top, 49, 24);
    label->SetAlignment(taCenter);
    label->SetTransparent(true);
    label->SetFont("Arial", 16, true, clYellow);
    label->SetCaption("0");
    return label;
}

TLabel* TVoltForm::UnitCaption(const char* Name, int Top) {
    auto* label = new TLabel(this, Name);
    TFont font;
    font.Bold = true;
    font.Color = clSilver;
    label->SetFont(font);
    label->SetCaption("Volts");
    label->SetLeft(268);
    label->SetTop(Top);
    return label;
}

TPanel* TVoltForm::SwitchPosition(const char* Name, int Top, TImage*& On, const char* OnName,
                                  int OnId, TImage*& Off, const char* OffName, int OffId) {
    auto* position = new TPanel(this, Name);
    position->SetBevelOuter(bvNone);
    position->SetBounds(97, Top, 20, 20);
    position->SetCursor(crHandPoint);
    On = SwitchPicture(position, OnName, OnId);
    Off = SwitchPicture(position, OffName, OffId);
    return position;
}

// Disabled, so that the mouse reaches the switch position below it.
TImage* TVoltForm::SwitchPicture(TPanel* Position, const char* Name, int Id) {
    auto* picture = new TImage(Position, Name);
    picture->SetBounds(0, 0, 20, 20);
    picture->LoadFromResourceID(Id);
    picture->SetEnabled(false);
    return picture;
}

void TVoltForm::SetShiftImages(bool On) {
    imgYesOn->SetVisible(On);
    imgYesOff->SetVisible(!On);
    imgNoOn->SetVisible(!On);
    imgNoOff->SetVisible(On);
}

void TVoltForm::ShowVoltages() {
    lblVoltCore->SetCaption(FloatToStr(Support.CoreVoltage));
    lblVoltDimm->SetCaption(FloatToStr(Support.DimmVoltage));
}

// Whatever the switch shows: a second Yes raises to the same levels again.
void TVoltForm::btnYesClick(TObject*) {
    THourGlass busy;
    Support.VoltShiftOn();
    Support.SetVoltShift(true);
    Support.ReadVoltages();
    SetShiftImages(true);
    ShowVoltages();
}

// The stored setting decides, not the pictures. The clock goes back to the hardware default
// whatever the overclock is; without a clock generator only the voltages change.
void TVoltForm::btnNoClick(TObject*) {
    if (!Support.GetVoltShift()) return;
    THourGlass busy;
    std::unique_ptr<TOKBottomDlg> dialog(new TOKBottomDlg(this));
    dialog->SetCaption("Warning!");
    for (const char* line : RestoreWarning) dialog->Memo1->Lines->Add(line);
    if (dialog->ShowModal() != mrOk) return;
    if (Support.ClockGen) {
        // A clock the chip was not set to is not stored as safe.
        bool reset = Support.SetCpuClock(Support.DefaultCpuClock, true);
        Support.RefreshClocks();
        if (reset) Support.StoreSafeFreq();
        MainForm->UpdateClockDisplay();
        OverclockForm->ShowCpuClock();
    }
    Support.VoltShiftOff();
    Support.SetVoltShift(false);
    Support.ReadVoltages();
    SetShiftImages(false);
    ShowVoltages();
}
