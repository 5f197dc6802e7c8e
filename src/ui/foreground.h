// Clearing the screen for the alert and giving the foreground back afterwards.
#pragma once
#include <windows.h>

extern HWND SavedForeground;
extern bool SavedZoomed;
extern bool SavedIconic;

// Titles and class names take part in the comparisons up to this size, terminator included.
enum { WINDOW_TEXT_SIZE = 256 };

// A class that belongs to the desktop's own furniture rather than to an application.
bool IsExcludedClass(const char* className);
bool IsExcludedWindow(HWND window);
// Whether the walk minimizes a top-level window with these properties; `excluded` is
// IsExcludedWindow's answer for it.
bool ShouldMinimize(const char* title, const char* className, bool visible, bool excluded,
                    const char* productTitle);

// Restored, normal and in front; the foreground may be refused (see the definition).
void BringToFront(HWND alert);
// The warning before the hold ends: shown, then brought to the front.
void RevealAlert(HWND alert);
// Shown in its normal state, with no foreground handling.
void ShowAlertNormal(HWND alert);

void PresentAlert(HWND alert);
void DismissAlert(HWND alert);
