#include "panel/OverclockUnit.h"

#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

TOverclockForm* OverclockForm = nullptr;

TOverclockForm::TOverclockForm(TComponent* Owner) : TForm(Owner, "TOverclockForm") {
    OvClkBkImage = DesignPanel(this, "OverclockForm", 245, 350, QV_RGN_OVERCLOCK, "OvClkBkImage", IDB_OVERCLOCK_BK);
}

