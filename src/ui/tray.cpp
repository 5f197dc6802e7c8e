// The notification-area icon: registered once per process, animated while ringing, and added
// again when the notification area restarts.
#include "tray.h"
#include "images.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"

TrayState tray{};

enum { TRAY_RECORD_SIZE = 488, TRAY_ICON_ID = 1, TRAY_FLAGS = NIF_MESSAGE | NIF_ICON | NIF_TIP };

static void AddTrayIcon()
{
    // The system may refuse the icon (no notification area yet); then no version request.
    if (tray.TrayShell(NIM_ADD, &tray.TrayIconData))
        tray.TrayShell(NIM_SETVERSION, &tray.TrayIconData);
}

void RegisterTrayIcon(HWND window)
{
    if (!window || tray.TrayIconData.hWnd)
        return;
    if (!tray.TaskbarCreatedMessage)
        tray.TaskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    if (images.WindowIcon)
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images.WindowIcon));
    tray.TrayIconData = NOTIFYICONDATAA{};
    tray.TrayIconData.cbSize = TRAY_RECORD_SIZE;
    tray.TrayIconData.hWnd = window;
    tray.TrayIconData.uID = TRAY_ICON_ID;
    tray.TrayIconData.uFlags = TRAY_FLAGS;
    tray.TrayIconData.uCallbackMessage = WM_TRAYNOTIFY;
    tray.TrayIconData.hIcon = images.TrayIcon;
    lstrcpynA(tray.TrayIconData.szTip, paths.ProductTitle, sizeof tray.TrayIconData.szTip);
    tray.TrayIconData.uVersion = NOTIFYICON_VERSION;
    AddTrayIcon();
}

void RemoveTrayIcon()
{
    if (tray.TrayIconData.hWnd)
        tray.TrayShell(NIM_DELETE, &tray.TrayIconData);
}

void ShowTrayIcon(HICON icon)
{
    if (!tray.TrayIconData.hWnd)
        return;
    tray.TrayIconData.uFlags = NIF_ICON;
    tray.TrayIconData.hIcon = icon;
    tray.TrayShell(NIM_MODIFY, &tray.TrayIconData);
}

bool IsTaskbarCreated(UINT message)
{
    return tray.TaskbarCreatedMessage && message == tray.TaskbarCreatedMessage;
}

void OnTaskbarCreated(HWND window)
{
    // A later alert window of the same process never owned the icon and gets none.
    if (!window || tray.TrayIconData.hWnd != window)
        return;
    // The ring animation leaves the record with the icon flag alone; an add needs all three.
    tray.TrayIconData.uFlags = TRAY_FLAGS;
    AddTrayIcon();
}
