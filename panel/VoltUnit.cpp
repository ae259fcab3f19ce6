#include "panel/VoltUnit.h"

#include "classlib/Format.h"
#include "hardware/manager/MSupport.h"
#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

TVoltForm* VoltForm = nullptr;

TVoltForm::TVoltForm(TComponent* Owner) : TForm(Owner, "TVoltForm") {
    Image1 = DesignPanel(this, "VoltForm", 264, 200, QV_RGN_VOLTAGE, "Image1", IDB_VOLT_BK);
    lblVoltCore = Reading("lblVoltCore", 109);
    lblVoltDimm = Reading("lblVoltDimm", 145);
    btnYes = SwitchPosition("btnYes", 52, imgYesOn, "imgYesOn", IDB_YES_ON, imgYesOff, "imgYesOff",
                            IDB_YES_OFF);
    btnNo = SwitchPosition("btnNo", 71, imgNoOn, "imgNoOn", IDB_NO_ON, imgNoOff, "imgNoOff",
                           IDB_NO_OFF);
    SetShiftImages(Support.GetVoltShift());
    ShowVoltages();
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
