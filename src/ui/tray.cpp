// The notification-area icon: registered once per process, animated while ringing, and added
// again when the notification area restarts.
#include "tray.h"
#include "images.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"

NOTIFYICONDATAA TrayIconData;
TrayShellProc TrayShell = Shell_NotifyIconA;

enum { TRAY_RECORD_SIZE = 488, TRAY_ICON_ID = 1, TRAY_FLAGS = NIF_MESSAGE | NIF_ICON | NIF_TIP };

// Obtained with the first registration: before it there is no icon to bring back.
static UINT TaskbarCreatedMessage;

static void AddTrayIcon()
{
    // The system may refuse the icon (no notification area yet); then no version request.
    if (TrayShell(NIM_ADD, &TrayIconData))
        TrayShell(NIM_SETVERSION, &TrayIconData);
}

void RegisterTrayIcon(HWND window)
{
    if (!window || TrayIconData.hWnd)
        return;
    if (!TaskbarCreatedMessage)
        TaskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    if (WindowIcon)
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(WindowIcon));
    TrayIconData = NOTIFYICONDATAA{};
    TrayIconData.cbSize = TRAY_RECORD_SIZE;
    TrayIconData.hWnd = window;
    TrayIconData.uID = TRAY_ICON_ID;
    TrayIconData.uFlags = TRAY_FLAGS;
    TrayIconData.uCallbackMessage = WM_TRAYNOTIFY;
    TrayIconData.hIcon = TrayIcon;
    lstrcpynA(TrayIconData.szTip, ProductTitle, sizeof TrayIconData.szTip);
    TrayIconData.uVersion = NOTIFYICON_VERSION;
    AddTrayIcon();
}

void RemoveTrayIcon()
{
    if (TrayIconData.hWnd)
        TrayShell(NIM_DELETE, &TrayIconData);
}

void ShowTrayIcon(HICON icon)
{
    if (!TrayIconData.hWnd)
        return;
    TrayIconData.uFlags = NIF_ICON;
    TrayIconData.hIcon = icon;
    TrayShell(NIM_MODIFY, &TrayIconData);
}

bool IsTaskbarCreated(UINT message)
{
    return TaskbarCreatedMessage && message == TaskbarCreatedMessage;
}

void OnTaskbarCreated(HWND window)
{
    // A later alert window of the same process never owned the icon and gets none.
    if (!window || TrayIconData.hWnd != window)
        return;
    // The ring animation leaves the record with the icon flag alone; an add needs all three.
    TrayIconData.uFlags = TRAY_FLAGS;
    AddTrayIcon();
}
