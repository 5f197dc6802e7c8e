// The one page of the settings sheet (template 118): six settings of section "MOH", the
// enabling rules between them, and saving on OK.
#pragma once
#include <windows.h>
#include <stdint.h>

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnSettingsPageInit(HWND page);
void OnSettingsPageCommand(HWND page, int id, int code);
void OnSettingsPageApply(HWND page);

// The Settings record into the page's controls, and the controls back into the record and
// the settings file, in the order the keys are written.
void ShowSettingsOnPage(HWND page);
void SaveSettingsFromPage(HWND page);
// The check box for the missed calls' balloons ("MissedCallBalloons"), shown and saved with them.
void ShowMissedCallOption(HWND page);
void SaveMissedCallOption(HWND page);

// The warning-time item that shows `timeout` (Timeout / 10 - 1), or -1 when no item does.
int TimeoutItemIndex(int32_t timeout);
