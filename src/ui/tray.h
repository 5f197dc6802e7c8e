// The notification-area icon.
#pragma once
#include <windows.h>
#include <shellapi.h>

extern NOTIFYICONDATAA TrayIconData;

void RegisterTrayIcon(HWND window);
void RemoveTrayIcon();
// What the tray menu's drawing library asks the owner window about one item's image; its
// fields are filled by OnItemImageRequest.
struct ItemImageRequest;

// WM_TRAYNOTIFY: the icon id is ignored; 1 when the mouse message was handled, else 0.
LRESULT OnTrayNotify(HWND window, WPARAM iconId, LPARAM mouseMessage);
// MenuImageMessage, with the address the library passed in the second parameter.
LRESULT OnItemImageRequest(HWND window, ItemImageRequest* request);

// Icon-only change of the registered icon; nothing when none is registered.
void ShowTrayIcon(HICON icon);
