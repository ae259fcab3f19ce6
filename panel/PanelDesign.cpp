#include "panel/PanelDesign.h"

#include "classlib/ExtCtrls.h"
#include "hardware/MSupport.h"
#include "panel/MainUnit.h"
#include "resources/ResourceIds.h"

TImage* DesignPanel(TForm* Panel, const char* Caption, int ClientWidth, int ClientHeight, const char* Region,
                    const char* ImageName, int SkinId) {
    Panel->SetBorderStyle(bsNone);
    Panel->SetBorderIcons(0);
    Panel->SetCaption(Caption);
    Panel->SetClientSize(ClientWidth, ClientHeight);
    Panel->SetEnabled(false);
    Panel->OnClose = [](TObject*, TCloseAction&) {
        if (MainForm) MainForm->Close();
    };
    auto* skin = new TImage(Panel, ImageName);
    skin->SetBounds(0, 0, ClientWidth, ClientHeight);
    skin->LoadFromResourceID(SkinId);
    SetWindowRgn(Panel->Handle(), Support.LoadRegionResource(GetModuleHandleA(nullptr), Region, QV_RGN_TYPE), TRUE);
    return skin;
}
