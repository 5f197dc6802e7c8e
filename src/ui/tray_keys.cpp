// The tray icon's keyboard notifications: Enter or Space on the icon acts as a double-click,
// the menu key or Shift+F10 opens the menu at the icon with its first item selected.
#include "tray_keys.h"

TrayKeyState trayKeys{};

TrayEvent TrayEventFor(UINT message, UINT previous, DWORD sinceKeyActivation, DWORD doubleClickMs)
{
    switch (message) {
    case WM_LBUTTONDBLCLK: return TrayEvent::Settings;
    case WM_RBUTTONDOWN: return TrayEvent::MenuAtCursor;
    case NIN_SELECT:
        // After a left button's release it is the click itself, which does nothing.
        if (previous == WM_LBUTTONUP)
            return TrayEvent::None;
        // fall through: chosen by keys
    case NIN_KEYSELECT:
        return sinceKeyActivation <= doubleClickMs ? TrayEvent::None : TrayEvent::Settings;
    case WM_CONTEXTMENU:
        // After a right button's release the menu has opened already, on the press.
        return previous == WM_RBUTTONUP ? TrayEvent::None : TrayEvent::MenuByKeys;
    default: return TrayEvent::None;
    }
}

TrayEvent TakeTrayEvent(UINT message)
{
    const DWORD now = GetTickCount();
    const DWORD doubleClickMs = GetDoubleClickTime();
    const DWORD since = trayKeys.keyActivated ? now - trayKeys.keyActivatedAt : doubleClickMs + 1;
    const TrayEvent event = TrayEventFor(message, trayKeys.previous, since, doubleClickMs);
    trayKeys.previous = message;
    if (event == TrayEvent::Settings && message != WM_LBUTTONDBLCLK) {
        trayKeys.keyActivated = true;
        trayKeys.keyActivatedAt = now;
    }
    return event;
}

typedef HRESULT(WINAPI* IconRectProc)(const NOTIFYICONIDENTIFIER*, RECT*);

// Windows 7 and later tell the icon's place; earlier ones do not have the entry at all.
static IconRectProc ShellIconRect()
{
    if (trayKeys.IconRect)
        return trayKeys.IconRect;
    HMODULE shell = GetModuleHandleA("shell32.dll");
    return shell ? reinterpret_cast<IconRectProc>(GetProcAddress(shell, "Shell_NotifyIconGetRect")) : nullptr;
}

POINT TrayMenuAnchor(HWND owner, UINT iconId)
{
    POINT at{};
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = owner;
    icon.uID = iconId;
    RECT place{};
    IconRectProc iconRect = ShellIconRect();
    if (iconRect && SUCCEEDED(iconRect(&icon, &place)) && place.right > place.left) {
        at.x = (place.left + place.right) / 2;
        at.y = (place.top + place.bottom) / 2;
        return at;
    }
    GetCursorPos(&at);
    return at;
}

void SelectFirstItemWhenOpened(HWND owner)
{
    // The menu's loop takes the keys of its thread's queue: a Down arrow waiting there when it
    // starts selects the first item, whichever menu (the system's or the UI library's) runs.
    PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
}
