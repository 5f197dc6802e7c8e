// What the exports add to the screen: the message that hands a driver event over to the alert
// window's thread, and the alert window's procedure that takes it. The exports themselves are
// declared in moh.h.
#pragma once
#include <windows.h>

// A driver event handed over from another thread: wParam the event class, lParam the value.
enum { WM_DRIVER_EVENT = WM_APP + 1 };

// The alert window's procedure, with the driver events handed over to it.
INT_PTR CALLBACK PluginAlertProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
