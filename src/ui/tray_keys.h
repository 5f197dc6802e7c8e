// The tray icon by keys: what each notification of the icon's version (3: the event in the
// second parameter, the icon id in the first) asks for, and where a menu opened by keys goes.
#pragma once
#include <windows.h>
#include <shellapi.h>

enum class TrayEvent { None, Settings, MenuAtCursor, MenuByKeys };

// The notification before this one and when the last activation by keys was taken; as at load,
// none. The shell follows a button's release with NIN_SELECT or WM_CONTEXTMENU of its own,
// which belong to the mouse, and sends NIN_KEYSELECT twice for one Enter.
struct TrayKeyState {
    UINT previous;
    bool keyActivated;
    DWORD keyActivatedAt;
    // The icon's place on the screen; the tests put their own in its place.
    HRESULT(WINAPI* IconRect)(const NOTIFYICONIDENTIFIER* icon, RECT* place);
};
extern TrayKeyState trayKeys;

// Decided without the window: `message` after `previous`; `sinceKeyActivation` the
// milliseconds since the last activation by keys (or more than `doubleClickMs` for none).
TrayEvent TrayEventFor(UINT message, UINT previous, DWORD sinceKeyActivation, DWORD doubleClickMs);
// The event for `message` as it arrives now, noted for the next one.
TrayEvent TakeTrayEvent(UINT message);
// Where a menu opened by keys appears: the icon's centre when the shell tells its place, else
// the pointer.
POINT TrayMenuAnchor(HWND owner, UINT iconId);
// Before the menu's loop starts: a menu opened by keys opens with its first item selected, as
// the system's own menus do when opened from the keyboard.
void SelectFirstItemWhenOpened(HWND owner);
