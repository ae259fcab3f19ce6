/*
 * Builds a native popup menu each time it is shown, from the TMenuItem children the menu owns, in
 * the order they were added. Item i gets command i + 1, since TrackPopupMenu with TPM_RETURNCMD
 * returns 0 when nothing is chosen; the native menu is destroyed before the chosen item's OnClick
 * runs.
 */
#include "classlib/Menus.h"

#include "classlib/Forms.h"

TMenuItem::TMenuItem(TComponent* Menu, const AnsiString& AName, const AnsiString& ACaption)
    : TComponent(Menu), Caption(ACaption) {
    Name = AName;
}

TPopupMenu::TPopupMenu(TComponent* Owner, const AnsiString& AName) : TComponent(Owner) {
    Name = AName;
}

TMenuItem* TPopupMenu::Add(const AnsiString& AName, const AnsiString& Caption,
                           TNotifyEvent OnClick) {
    auto* item = new TMenuItem(this, AName, Caption);
    item->OnClick = std::move(OnClick);
    return item;
}

// Casts without checking, so the menu should own nothing but items.
TMenuItem* TPopupMenu::Items(int Index) const { return static_cast<TMenuItem*>(Components(Index)); }

void TPopupMenu::Popup(int X, int Y) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (int i = 0; i < Count(); ++i) {
        TMenuItem* item = Items(i);
        if (item->Caption == "-") AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING | (item->Enabled ? 0 : MF_GRAYED),
                        static_cast<UINT_PTR>(i + 1), item->Caption.c_str());
    }
    // The menu needs a window of this thread to report to: the form it belongs to.
    HWND owner = FormOwnerWindow();
    // The nearest form among the menu's owners wins; with none, FormOwnerWindow's window is used.
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* form = dynamic_cast<TForm*>(c)) {
            owner = form->Handle();
            break;
        }
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, X, Y, 0, owner, nullptr);
    PostMessageA(owner, WM_NULL, 0, 0);  // lets the menu close at once when the owner is hidden
    DestroyMenu(menu);
    if (chosen > 0 && chosen <= Count()) {
        TMenuItem* item = Items(chosen - 1);
        if (item->OnClick) item->OnClick(item);
    }
}
