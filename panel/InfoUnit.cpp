#include "panel/InfoUnit.h"

#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

TInfoForm* InfoForm = nullptr;

TInfoForm::TInfoForm(TComponent* Owner) : TForm(Owner, "TInfoForm") {
    Image1 = DesignPanel(this, "InfoForm", 259, 200, QV_RGN_ABOUT, "Image1", IDB_ABOUT_BK);
}
