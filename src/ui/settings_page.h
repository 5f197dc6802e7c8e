// The one page of the settings sheet (template 118): the settings of section "MOH", the
// enabling rules between them, and saving on OK.
#pragma once
#include <windows.h>
#include <stdint.h>

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnSettingsPageInit(HWND page);
void OnSettingsPageCommand(HWND page, int id, int code);
// TRUE when the page has set its answer (the sheet stays open).
BOOL OnSettingsPageApply(HWND page);

// The Settings record into the page's controls, and the controls back into the record and
// the settings file, in the order the keys are written.
void ShowSettingsOnPage(HWND page);
void SaveSettingsFromPage(HWND page);
// The check boxes of the keys read at each use, shown and saved with them: the missed calls'
// balloons ("MissedCallBalloons") and the windows given back after a call ("RestoreWindows").
void ShowFileOptions(HWND page);
void SaveFileOptions(HWND page);

// The warning-time item that shows `timeout` (Timeout / 10 - 1), or -1 when no item does.
int TimeoutItemIndex(int32_t timeout);
