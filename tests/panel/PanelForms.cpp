/*
 * Creates the five panel forms, owned by Application, into their globals. Tears them down by
 * running the main form's close query first, then deleting them newest first and setting each
 * global back to null.
 */
#include "PanelForms.h"

#include <initializer_list>

#include "classlib/Application.h"
#include "panel/HwMonitorUnit.h"
#include "panel/InfoUnit.h"
#include "panel/MainUnit.h"
#include "panel/OverclockUnit.h"
#include "panel/VoltUnit.h"

void CreatePanelForms() {
    MainForm = new TMainForm(Application);
    OverclockForm = new TOverclockForm(Application);
    HwMonitorForm = new THwMonitorForm(Application);
    InfoForm = new TInfoForm(Application);
    VoltForm = new TVoltForm(Application);
}

void DeletePanelForms() {
    bool can = false;
    MainForm->FormCloseQuery(MainForm, can);
    for (TForm* f : std::initializer_list<TForm*>{VoltForm, InfoForm, HwMonitorForm, OverclockForm,
                                                  MainForm}) {
        delete f;
    }
    // Cleared so that nothing after teardown reaches a deleted form through the globals.
    VoltForm = nullptr;
    InfoForm = nullptr;
    HwMonitorForm = nullptr;
    OverclockForm = nullptr;
    MainForm = nullptr;
}
