/*
 * Builds the shell's notification-icon record at its fixed size, fills in its tooltip, and passes
 * it to Shell_NotifyIconA.
 */
#include "classlib/TrayIcon.h"

#include <cstring>

TNotifyIconData NotifyIconRecord(HWND Window, UINT Id) {
    TNotifyIconData data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = sizeof data;
    data.hWnd = Window;
    data.uID = Id;
    return data;
}

void SetNotifyIconTip(TNotifyIconData& Data, const char* Tip) {
    // strncpy leaves no terminator when Tip fills the buffer, so the last byte is forced to zero.
    std::strncpy(Data.szTip, Tip ? Tip : "", sizeof Data.szTip - 1);
    Data.szTip[sizeof Data.szTip - 1] = '\0';
}

bool ShellNotifyIcon(DWORD Message, TNotifyIconData& Data) {
    // The shell reads only as many fields as cbSize says.
    return Shell_NotifyIconA(Message, reinterpret_cast<PNOTIFYICONDATAA>(&Data)) != FALSE;
}
