#pragma once
// What the skinned windows share in their design: the four sliding panels are borderless forms
// that start disabled (the main window enables one while it is slid out), cut to the outline of
// their region resource, whose close asks the main window to close; and every skinned button is
// an image button.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"

// Sets the frame, caption, client size and outline of Panel, adds its skin picture (named
// ImageName, the size of the client area) and its OnClose. Answers the skin picture.
TImage* DesignPanel(TForm* Panel, const char* Caption, int ClientWidth, int ClientHeight,
                    const char* Region, const char* ImageName, int SkinId);

// An image button: a panel without bevel, with the hand-point cursor and its hint shown, holding
// its Up, Down and Disable pictures on top of each other, disabled so that the mouse reaches the
// panel.
struct TImageButton {
    TPanel* Button;
    TImage* Up;
    TImage* Down;
    TImage* Disable;
};
enum TButtonPicture { PictureUp, PictureDown, PictureDisable };

// The pictures are named "img" + Pictures + "Up" (and "Down", "Disable") and are the bitmaps
// UpId, UpId + 1 and UpId + 2, each of the button's size; only Up shows.
TImageButton MakeImageButton(TWinControl* Form, const char* Name, int Left, int Top, int Width,
                             int Height, const char* Hint, const char* Pictures, int UpId);
// Shows one picture of the button and hides the other two.
void ShowPicture(const TImageButton& Button, TButtonPicture Which);
