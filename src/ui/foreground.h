// Clearing the screen for the alert and giving the foreground back afterwards.
#pragma once
#include <windows.h>

extern HWND SavedForeground;
extern bool SavedZoomed;
extern bool SavedIconic;

bool IsExcludedWindow(HWND window);
void PresentAlert(HWND alert);
void DismissAlert(HWND alert);
