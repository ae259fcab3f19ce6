#pragma once
// The animation control: plays frames of an uncompressed AVI clip over and over.
#include "classlib/Controls.h"

class TAnimate : public TWinControl {
public:
    TAnimate(TWinControl* Parent, const AnsiString& Name);

    // A file name, relative to the working directory. A name equal to the current one
    // (compared without regard to case) changes nothing, so a running clip keeps playing; a new
    // name opens the new clip when the control is active. A clip that cannot be opened shows
    // nothing and raises nothing.
    void SetFileName(const AnsiString& Value);
    const AnsiString& FileName() const { return Clip; }
    // Active plays frames StartFrame to StopFrame (counted from 1) over and over.
    void SetActive(bool Value);
    bool Active() const { return Playing; }
    void SetStartFrame(int Value) { StartFrame = Value; }
    void SetStopFrame(int Value) { StopFrame = Value; }
    bool Open() const { return Opened; }     // whether the current clip could be opened
    int OpenCount() const { return Opens; }  // clips opened so far (each new name counts)

private:
    void OpenClip();
    void CloseClip();

    AnsiString Clip;
    bool Playing = false;
    bool Opened = false;
    int StartFrame = 1;
    int StopFrame = 1;
    int Opens = 0;
};
