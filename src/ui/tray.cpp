// The notification-area icon: registered once per process, animated while ringing.
#include "tray.h"
#include "images.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"

NOTIFYICONDATAA TrayIconData;

enum { TRAY_RECORD_SIZE = 488, TRAY_ICON_ID = 1 };

void RegisterTrayIcon(HWND window)
{
    if (!window || TrayIconData.hWnd)
        return;
    if (WindowIcon)
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(WindowIcon));
    TrayIconData = NOTIFYICONDATAA{};
    TrayIconData.cbSize = TRAY_RECORD_SIZE;
    TrayIconData.hWnd = window;
    TrayIconData.uID = TRAY_ICON_ID;
    TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIconData.uCallbackMessage = WM_TRAYNOTIFY;
    TrayIconData.hIcon = TrayIcon;
    lstrcpynA(TrayIconData.szTip, ProductTitle, sizeof TrayIconData.szTip);
    TrayIconData.uVersion = NOTIFYICON_VERSION;
    if (Shell_NotifyIconA(NIM_ADD, &TrayIconData))
        Shell_NotifyIconA(NIM_SETVERSION, &TrayIconData);
}

void RemoveTrayIcon()
{
    if (TrayIconData.hWnd)
        Shell_NotifyIconA(NIM_DELETE, &TrayIconData);
}

void ShowTrayIcon(HICON icon)
{
    if (!TrayIconData.hWnd)
        return;
    TrayIconData.uFlags = NIF_ICON;
    TrayIconData.hIcon = icon;
    Shell_NotifyIconA(NIM_MODIFY, &TrayIconData);
}

LRESULT OnTrayNotify(HWND, WPARAM, LPARAM)
{
    return 0;
}

LRESULT OnItemImageRequest(HWND, ItemImageRequest*)
{
    return 0;
}
