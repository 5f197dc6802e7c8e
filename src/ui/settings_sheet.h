// The settings property sheet behind ConfigMOH: one page, no Apply button, no context-help
// button, and OK and Cancel centred at the bottom.
#pragma once
#include <windows.h>

// The sheet while ConfigMOH shows it.
struct SettingsSheet {
    // True while a sheet opened by ConfigMOH is open, from any caller: host, tray or alert window.
    bool SettingsSheetOpen;
    // The sheet's own dialog procedure, while the centring procedure stands in front of it.
    DLGPROC PreviousSheetProc;
};
extern SettingsSheet settingsSheet;

// The sheet's callback: patches the template before the sheet exists and, once it does,
// puts the button-centring procedure in front of the sheet's own.
int CALLBACK SettingsSheetCallback(HWND sheet, UINT message, LPARAM lParam);
// Centres OK and Cancel on WM_CENTERBUTTONS, then hands every message to the sheet's procedure.
INT_PTR CALLBACK CenteringSheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);
void CenterSheetButtons(HWND sheet);
