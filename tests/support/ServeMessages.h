#pragma once
// The main thread of a test that waits for what its message loop brings: the application's
// messages served until a condition holds, and the close queries of a form counted.
#include <windows.h>

#include "classlib/Application.h"
#include "classlib/Forms.h"

// Serves the application's messages until Done answers true or LimitMs have passed, then what has
// come meanwhile; answers Done.
template <class Done>
bool ServeUntil(Done done, DWORD limitMs) {
    for (DWORD start = GetTickCount(); !done() && GetTickCount() - start < limitMs;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Application->ProcessMessages();
    }
    Application->ProcessMessages();
    return done();
}

// Counts the form's close queries from now on (one count per program at a time); the form's own
// query still answers each.
inline const int& CountCloseQueries(TForm* form) {
    static int closes;
    closes = 0;
    TCloseQueryEvent query = form->OnCloseQuery;
    form->OnCloseQuery = [query](TObject* sender, bool& can) {
        ++closes;
        query(sender, can);
    };
    return closes;
}
