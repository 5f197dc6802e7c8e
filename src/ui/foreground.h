// Clearing the screen for the alert and giving the foreground back afterwards.
#pragma once
#include <windows.h>

// The window that had the foreground when the alert was presented, and how it was shown; set
// by PresentAlert, consumed and cleared by DismissAlert.
struct ForegroundSlots {
    HWND SavedForeground;
    bool SavedZoomed;
    bool SavedIconic;
};
extern ForegroundSlots foreground;

// The windows the walk minimized that were not minimized already, in the walk's order (the
// system's, front to back); DismissAlert gives them back when "RestoreWindows" is on and forgets
// them either way. Beyond the capacity a window is not kept.
enum { WALKED_WINDOWS_SIZE = 128 };
struct WalkedWindows {
    HWND Windows[WALKED_WINDOWS_SIZE];
    int Count;
};
extern WalkedWindows walked;

// Titles and class names take part in the comparisons up to this size, terminator included.
enum { WINDOW_TEXT_SIZE = 256 };

// A class that belongs to the desktop's own furniture rather than to an application.
bool IsExcludedClass(const char* className);
bool IsExcludedWindow(HWND window);
// Whether the walk minimizes a top-level window with these properties; `excluded` is
// IsExcludedWindow's answer for it.
bool ShouldMinimize(const char* title, const char* className, bool visible, bool excluded,
                    const char* productTitle);

// Each acts on the alert window and does nothing to it without one. The foreground it asks for
// may be refused (see BringToFront in foreground.cpp).
// The warning before the hold ends: shown, then restored, normal and in front.
void RevealAlert();
// Shown in its normal state, with no foreground handling.
void ShowAlertNormal();
// The foreground window remembered, the other applications minimized, the alert in front.
void PresentAlert();
// Hidden, the windows the walk minimized given back when the user asked for it, and the
// remembered window given the foreground back.
void DismissAlert();
