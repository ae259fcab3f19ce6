#pragma once
// What the four sliding panels share in their design: a borderless form that starts disabled
// (the main window enables it while it is slid out), cut to the outline of its region resource,
// whose close asks the main window to close.
#include "classlib/Forms.h"

class TImage;

// Sets the frame, caption, client size and outline of Panel, adds its skin picture (named
// ImageName, the size of the client area) and its OnClose. Answers the skin picture.
TImage* DesignPanel(TForm* Panel, const char* Caption, int ClientWidth, int ClientHeight, const char* Region,
                    const char* ImageName, int SkinId);
