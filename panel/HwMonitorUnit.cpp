#include "panel/HwMonitorUnit.h"

#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

THwMonitorForm* HwMonitorForm = nullptr;

THwMonitorForm::THwMonitorForm(TComponent* Owner) : TForm(Owner, "THwMonitorForm") {
    Image1 =
        DesignPanel(this, "HwMonitorForm", 279, 397, QV_RGN_HWMONITOR, "Image1", IDB_HWMONITOR_BK);
}

void THwMonitorForm::UpdateValues() {}
