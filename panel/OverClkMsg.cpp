/*
 * Builds the notice about manual clock changes: wrapped text labels placed between pictures of the
 * four step buttons and the Verify button, taken from the same Up bitmaps the Over Clock panel
 * uses. The Text and Picture helpers place each label and image at fixed coordinates, and the Ok
 * button only closes the form.
 */
#include "panel/OverClkMsg.h"

#include "resources/ResourceIds.h"

TOverClkMsgForm::TOverClkMsgForm(TComponent* Owner) : TForm(Owner, "TOverClkMsgForm") {
    SetBorderStyle(bsDialog);
    SetCaption("NOTE for Manually Modifying Freq. Setting");
    SetClientSize(441, 299);
    SetPosition(poDesktopCenter);

    Label1 = Text("Label1", 24, 20, 363, 29, "After you using the Increase or Decrease buttons");
    imgDecrMoreUp = Picture("imgDecrMoreUp", 119, 53, 35, 22, IDB_DECRMORE_UP);
    imgDecrUp = Picture("imgDecrUp", 167, 53, 35, 22, IDB_DECR_UP);
    imgIncrUp = Picture("imgIncrUp", 215, 53, 35, 22, IDB_INCR_UP);
    imgIncrMoreUp = Picture("imgIncrMoreUp", 263, 53, 35, 22, IDB_INCRMORE_UP);
    Label2 = Text("Label2", 24, 84, 404, 25,
                  "to manually modify the frequencies, please remember to use the Verify button");
    imgVerifyUp = Picture("imgVerifyUp", 189, 116, 35, 35, IDB_VERIFY_UP);
    Label3 = Text("Label3", 23, 176, 394, 41,
                  "to verify the setting. Only after the verify procedure is successfully "
                  "completed, the modified "
                  "frequency setting will be saved.");
    Label4 = Text(
        "Label4", 16, 226, 417, 26,
        "( Auto Select Frequency will automatically save the settings for you while verifying. )");
    // Label4 is the only bold, blue line; the font is copied, changed and set back as a whole.
    TFont bold = Label4->Font();
    bold.Bold = true;
    bold.Color = clBlue;
    Label4->SetFont(bold);

    Button1 = new TButton(this, "Button1");
    Button1->SetBounds(183, 256, 75, 25);
    Button1->SetCaption("&Ok");
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

TLabel* TOverClkMsgForm::Text(const char* Name, int Left, int Top, int Width, int Height,
                              const char* Caption) {
    auto* label = new TLabel(this, Name);
    // With auto-size off the label keeps the given width, so word wrap breaks the caption inside
    // it; the fixed Height must be tall enough for the wrapped lines.
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetBounds(Left, Top, Width, Height);
    label->SetCaption(Caption);
    return label;
}

TImage* TOverClkMsgForm::Picture(const char* Name, int Left, int Top, int Width, int Height,
                                 int Id) {
    auto* picture = new TImage(this, Name);
    picture->SetBounds(Left, Top, Width, Height);
    // Id is one of the IDB_*_UP bitmaps, the same ids the panel's buttons take as their UpId.
    picture->LoadFromResourceID(Id);
    return picture;
}

// Closing is all the button does; the form keeps no answer.
void TOverClkMsgForm::Button1Click(TObject*) { Close(); }
