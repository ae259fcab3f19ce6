#pragma once
// The notification-area icon record as the shell has taken it since the 128-character tooltip
// came in: the fields up to the balloon's flags, without the later identifier and balloon icon.
// Its size is the version tag the shell reads first: 488 bytes in a 32-bit program, the same
// fields' own size in a 64-bit one. The structure in today's headers is larger, and a shell that
// knows it only by that size would read fields this program never sets.
#include <windows.h>
#include <shellapi.h>

const int QvNotifyTipLength = 128;

struct TNotifyIconData {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[QvNotifyTipLength];
    DWORD dwState;
    DWORD dwStateMask;
    CHAR szInfo[256];
    UINT uTimeoutOrVersion;
    CHAR szInfoTitle[64];
    DWORD dwInfoFlags;
};
#ifndef _WIN64
static_assert(sizeof(TNotifyIconData) == 488, "the record with the 128-character tooltip");
#endif

// A record of this size for Window's icon Id, every other field zero.
TNotifyIconData NotifyIconRecord(HWND Window, UINT Id);
// Copies Tip, cut to fit, always terminated.
void SetNotifyIconTip(TNotifyIconData& Data, const char* Tip);
// Shell_NotifyIconA (NIM_ADD, NIM_DELETE, ...) with the record; answers the shell's result.
bool ShellNotifyIcon(DWORD Message, TNotifyIconData& Data);
