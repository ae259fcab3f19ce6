/*
 * Puts together the skinned look shared by the panels and buttons. DesignPanel turns a form into a
 * borderless, disabled skin cut to a region loaded from the executable's resources.
 * MakeImageButton stacks three pictures in a bevel-less panel, and ShowPicture switches which one
 * of them is visible.
 */
#include "panel/PanelDesign.h"

#include "hardware/manager/MSupport.h"
#include "panel/MainUnit.h"
#include "resources/ResourceIds.h"

TImage* DesignPanel(TForm* Panel, const char* Caption, int ClientWidth, int ClientHeight,
                    const char* Region, const char* ImageName, int SkinId) {
    Panel->SetBorderStyle(bsNone);
    Panel->SetBorderIcons(0);
    Panel->SetCaption(Caption);
    Panel->SetClientSize(ClientWidth, ClientHeight);
    Panel->SetEnabled(false);
    // Closing any panel closes the main window instead; the null check covers a close before
    // MainForm is set.
    Panel->OnClose = [](TObject*, TCloseAction&) {
        if (MainForm) MainForm->Close();
    };
    auto* skin = new TImage(Panel, ImageName);
    skin->SetBounds(0, 0, ClientWidth, ClientHeight);
    skin->LoadFromResourceID(SkinId);
    // The region is loaded by name and type from the running module's resources. After
    // SetWindowRgn the system owns the region, so it is not deleted here; TRUE asks for an
    // immediate redraw.
    SetWindowRgn(Panel->Handle(),
                 Support.LoadRegionResource(GetModuleHandleA(nullptr), Region, QV_RGN_TYPE), TRUE);
    return skin;
}

TImageButton MakeImageButton(TWinControl* Form, const char* Name, int Left, int Top, int Width,
                             int Height, const char* Hint, const char* Pictures, int UpId) {
    TImageButton b;
    b.Button = new TPanel(Form, Name);
    b.Button->SetBevelOuter(bvNone);
    b.Button->SetBounds(Left, Top, Width, Height);
    b.Button->SetCursor(crHandPoint);
    b.Button->SetHint(Hint);
    b.Button->SetShowHint(true);
    const char* states[] = {"Up", "Down", "Disable"};
    // Addresses of the three fields, so one loop fills them in the same order as states.
    TImage** pictures[] = {&b.Up, &b.Down, &b.Disable};
    for (int i = 0; i < 3; ++i) {
        TImage* picture = new TImage(b.Button, AnsiString("img") + Pictures + states[i]);
        picture->SetBounds(0, 0, Width, Height);
        picture->LoadFromResourceID(UpId + i);
        picture->SetEnabled(false);
        picture->SetVisible(i == 0);
        *pictures[i] = picture;
    }
    // The pictures are owned by the button panel and the panel by Form, so the returned struct
    // only holds pointers and can be copied freely.
    return b;
}

// For each of the three values, exactly one picture stays visible.
void ShowPicture(const TImageButton& Button, TButtonPicture Which) {
    Button.Up->SetVisible(Which == PictureUp);
    Button.Down->SetVisible(Which == PictureDown);
    Button.Disable->SetVisible(Which == PictureDisable);
}
