// The notification-area icon.
#pragma once
#include <windows.h>
#include <shellapi.h>

extern NOTIFYICONDATAA TrayIconData;

void RegisterTrayIcon(HWND window);
void RemoveTrayIcon();
// Icon-only change of the registered icon; nothing when none is registered.
void ShowTrayIcon(HICON icon);
