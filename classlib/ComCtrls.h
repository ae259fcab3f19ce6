#pragma once
// The animation control: plays frames of an uncompressed AVI clip over and over. It draws the
// frames itself, from a picture of all of them that it makes when it opens the clip: one copy
// from memory to the window per frame, on the thread that owns the window. (The system's control
// reads and converts every frame from the file again on a thread of its own, and under Wine that
// costs the idle utility more than everything else it does.)
#include <vector>

#include "classlib/Controls.h"

class TAnimate : public TWinControl {
public:
    TAnimate(TWinControl* Parent, const AnsiString& Name);
    ~TAnimate() override;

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
    bool Open() const { return Opened; }       // whether the current clip could be opened
    int OpenCount() const { return Opens; }    // clips opened so far (each new name counts)
    int Frame() const { return Current + 1; }  // the frame shown, counted from 1

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    bool PaintTo(HDC DC, int X, int Y) override;

private:
    void OpenClip();
    void CloseClip();
    bool LoadFrames();
    void NextFrame();

    AnsiString Clip;
    bool Playing = false;
    bool Opened = false;
    int StartFrame = 1;
    int StopFrame = 1;
    int Opens = 0;
    // The open clip: its frames one above the other in one picture, selected into a memory DC.
    HDC FramesDC = nullptr;
    HBITMAP FramesPicture = nullptr;
    HGDIOBJ FramesOld = nullptr;
    int FrameWidth = 0, FrameHeight = 0, FrameCount = 0, Current = 0;
    UINT FrameMs = 0;
    UINT_PTR Timer = 0;
};
