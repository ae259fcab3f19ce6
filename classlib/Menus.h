#pragma once
// Popup menus.
#include <windows.h>

#include "classlib/Classes.h"

class TMenuItem : public TComponent {
public:
    TMenuItem(TComponent* Menu, const AnsiString& Name, const AnsiString& Caption);
    AnsiString Caption;  // "-" makes a separator
    bool Enabled = true;
    TNotifyEvent OnClick;
};

class TPopupMenu : public TComponent {
public:
    TPopupMenu(TComponent* Owner, const AnsiString& Name);

    TMenuItem* Add(const AnsiString& Name, const AnsiString& Caption,
                   TNotifyEvent OnClick = nullptr);
    int Count() const { return ComponentCount(); }
    TMenuItem* Items(int Index) const;

    // The component the menu was last shown for; the caller sets it before Popup.
    TComponent* PopupComponent = nullptr;
    // Shows the menu at a screen point and runs the chosen item's OnClick once it has closed.
    void Popup(int X, int Y);
};
