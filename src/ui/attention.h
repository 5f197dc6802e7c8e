// For users who cannot hear the ring or tell the alert's colours apart: the caption and taskbar
// button that flash while a call waits, and the system's colours when high contrast is on.
#pragma once
#include <windows.h>

// The two questions put to the system, each replaceable by the tests: Wine reports high
// contrast off whatever is asked of it, and a flash cannot be seen there.
struct AttentionSeams {
    BOOL(WINAPI* Flash)(PFLASHWINFO info) = FlashWindowEx;
    bool (*HighContrast)() = SystemHighContrast;
    static bool SystemHighContrast();
};
extern AttentionSeams attention;

// While the alert is behind another window, its caption and taskbar button flash until it
// comes to the front; `on` false stops them. No alert window, nothing.
void FlashAlertWindow(bool on);

// Whether windows should draw in the system's colours instead of their own.
bool HighContrastOn();
// `own` as it stands, or the system colour `systemIndex` under high contrast.
COLORREF ContrastColor(COLORREF own, int systemIndex);
// WM_SYSCOLORCHANGE reaches top-level windows only; the common controls inside `window` (a
// list view and its header, a hot-key field) keep the colours they read until it is handed on.
void ForwardColorChange(HWND window);
