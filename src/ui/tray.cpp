// The notification-area icon: one at a time, owned by the alert window that runs, animated
// while ringing, and added again when the notification area restarts.
#include "tray.h"
#include "images.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"

TrayState tray{};

enum { TRAY_RECORD_SIZE = 488, TRAY_ICON_ID = 1, TRAY_FLAGS = NIF_MESSAGE | NIF_ICON | NIF_TIP };

// `shownBefore`: the system took the icon earlier and may show it still.
static void AddTrayIcon(bool shownBefore)
{
    // The system may refuse the icon (no notification area yet); then no version request.
    tray.TrayIconAdded = tray.TrayShell(NIM_ADD, &tray.TrayIconData) != FALSE;
    if (tray.TrayIconAdded) {
        tray.TrayShell(NIM_SETVERSION, &tray.TrayIconData);
        return;
    }
    // Any program may broadcast "TaskbarCreated". A notification area that did not restart
    // still shows the icon, with its version, and refuses to add it twice; that it takes a
    // change tells so.
    if (shownBefore)
        tray.TrayIconAdded = tray.TrayShell(NIM_MODIFY, &tray.TrayIconData) != FALSE;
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
    // Calls missed under an earlier alert window are still counted.
    ComposeMissedTip(tray.TrayIconData.szTip, sizeof tray.TrayIconData.szTip);
    tray.TrayIconData.uVersion = NOTIFYICON_VERSION;
    AddTrayIcon(false);
}

void RemoveTrayIcon()
{
    if (tray.TrayIconData.hWnd)
        tray.TrayShell(NIM_DELETE, &tray.TrayIconData);
    // Without an owner the next alert window (a host may run CreateMOH again) registers its own.
    tray.TrayIconData.hWnd = nullptr;
    tray.TrayIconAdded = false;
}

void ShowTrayIcon(HICON icon)
{
    if (!tray.TrayIconData.hWnd || !tray.TrayIconAdded)
        return;
    tray.TrayIconData.uFlags = NIF_ICON;
    tray.TrayIconData.hIcon = icon;
    tray.TrayShell(NIM_MODIFY, &tray.TrayIconData);
}

void ShowTrayRingFrame(int frame) { ShowTrayIcon(images.RingIcons[frame]); }

void ShowTrayRestingIcon() { ShowTrayIcon(images.TrayIcon); }

bool IsTaskbarCreated(UINT message)
{
    return tray.TaskbarCreatedMessage && message == tray.TaskbarCreatedMessage;
}

void OnTaskbarCreated(HWND window)
{
    // Only the window that owns the icon brings it back.
    if (!window || tray.TrayIconData.hWnd != window)
        return;
    // The ring animation leaves the record with the icon flag alone; an add needs all three.
    tray.TrayIconData.uFlags = TRAY_FLAGS;
    AddTrayIcon(tray.TrayIconAdded);
}
