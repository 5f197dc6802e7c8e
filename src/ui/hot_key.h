// The system-wide hot key that brings a waiting call's alert to the front from any program:
// registered on the alert window while the plug-in runs, chosen on the settings page.
#pragma once
#include <windows.h>
#include "hot_key_text_plain.h"

enum {
    ALERT_HOT_KEY_ID = 1,
    // To the alert window, from whichever thread runs the settings sheet: wParam the hot key
    // (PackHotKey), 0 for none. Returns 0 once the window holds it (or none), else the system's
    // error; the window then holds again what it held before.
    WM_SETALERTHOTKEY = WM_APP + 16,
};

// What the alert window holds; as at load, nothing.
struct AlertHotKeyState {
    HotKey held;
};
extern AlertHotKeyState alertHotKey;

WPARAM PackHotKey(const HotKey& hotKey);
HotKey UnpackHotKey(WPARAM packed);

// At CreateMOH: the key of "AlertHotKey" registered on `window`, with a trace line saying how
// it went; when another program holds the key, a balloon on the tray icon tells the user.
void RegisterAlertHotKey(HWND window);
// At shut-down: the key given back to the system.
void ReleaseAlertHotKey();
// WM_SETALERTHOTKEY.
LRESULT OnSetAlertHotKey(HWND window, WPARAM packed);
// WM_HOTKEY: a shown alert comes to the front with the focus on its default button; while no
// call is shown the key does nothing.
void OnAlertHotKey(HWND window, WPARAM id);

// The settings page's hot-key control: the stored key shown, and on OK the key chosen taken by
// the alert window and written. False when it cannot be (another program holds it, or it has
// no name to be written by): the user has been told, the focus is on the control, and nothing
// has been written. The stored key left as it was does not refuse: it is asked for again.
void ShowHotKeyOnPage(HWND page);
bool SaveHotKeyFromPage(HWND page);
