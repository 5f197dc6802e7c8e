// Help, the about box and the run-at-startup registration.
#pragma once
#include <windows.h>

// Opens the help over `owner`; context -1 is the whole help. Returns the help window or null.
HWND ShowHelp(HWND owner, int context);
// The about box, modal over `owner`; returns its result, at once when one is already open.
INT_PTR ShowAbout(HWND owner);
void CloseHelpWindow();
void SetRunAtStartup(const char* name, int enable);
