// The notification-area icon: one at a time, owned by the alert window that runs, animated
// while ringing, and added again when the notification area restarts.
#include "tray.h"
#include "images.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"

NOTIFYICONDATAA TrayIconData;
TrayShellProc TrayShell = Shell_NotifyIconA;

enum { TRAY_RECORD_SIZE = 488, TRAY_ICON_ID = 1, TRAY_FLAGS = NIF_MESSAGE | NIF_ICON | NIF_TIP };

// Obtained with the first registration: before it there is no icon to bring back.
static UINT TaskbarCreatedMessage;

// The system took the icon. A refused one keeps its owner, so that a restarted notification
// area gets it, but there is nothing to change until then.
static bool TrayIconAdded;

static void AddTrayIcon()
{
    // The system may refuse the icon (no notification area yet); then no version request.
    TrayIconAdded = TrayShell(NIM_ADD, &TrayIconData) != FALSE;
    if (TrayIconAdded)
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
    // Calls missed under an earlier alert window are still counted.
    ComposeMissedTip(TrayIconData.szTip, sizeof TrayIconData.szTip);
    TrayIconData.uVersion = NOTIFYICON_VERSION;
    AddTrayIcon();
}

void RemoveTrayIcon()
{
    if (TrayIconData.hWnd)
        TrayShell(NIM_DELETE, &TrayIconData);
    // Without an owner the next alert window (a host may run CreateMOH again) registers its own.
    TrayIconData.hWnd = nullptr;
    TrayIconAdded = false;
}

bool TrayIconShown() { return TrayIconAdded; }

void ShowTrayIcon(HICON icon)
{
    if (!TrayIconData.hWnd || !TrayIconAdded)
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
    // Only the window that owns the icon brings it back.
    if (!window || TrayIconData.hWnd != window)
        return;
    // The ring animation leaves the record with the icon flag alone; an add needs all three.
    TrayIconData.uFlags = TRAY_FLAGS;
    AddTrayIcon();
}
