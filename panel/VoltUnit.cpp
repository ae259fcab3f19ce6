#include "panel/VoltUnit.h"

#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

TVoltForm* VoltForm = nullptr;

TVoltForm::TVoltForm(TComponent* Owner) : TForm(Owner, "TVoltForm") {
    Image1 = DesignPanel(this, "VoltForm", 264, 200, QV_RGN_VOLTAGE, "Image1", IDB_VOLT_BK);
}

