// Where the alert window's keyboard focus rests: on a visible, enabled button whenever there is
// one, so that Esc, Enter and the access keys reach the window in every layout.
#pragma once
#include <windows.h>

struct AlertFocus {
    // The control that has the focus while the window is active, or is to get it when the
    // window is next activated; 0 for the window itself.
    int RestingFocus;
};
extern AlertFocus alertFocus;

// Whether a control of the alert window is visible and enabled once the layout being applied
// is done with it; `context` is the caller's.
typedef bool (*UsableAfter)(HWND control, const void* context);

// Called by a layout after it has shown and enabled its controls and before it hides or
// disables any: the focus goes to `preferred` (a control id; 0 for none) when that is usable
// afterwards, else stays where it is when that stays usable, else moves to the first button in
// tab order that is, else to the window itself. Hidden or disabled while it had the focus, a
// control would leave it nowhere, and the keys with it. While the window is not active, the
// choice waits for its activation.
void HandAlertFocusOn(int preferred, UsableAfter usableAfter, const void* context);

// WM_ACTIVATE of the alert window: the focus is noted when the window loses it and put back
// when it gets it, as the dialog manager does, but never on a control that has gone meanwhile.
void OnAlertActivate(HWND window, bool active);
// WM_SETFOCUS of the alert window itself: the focus goes on to where it rested, if that is usable.
void OnAlertSetFocus(HWND window);
// The focus rectangle and the access keys' underlines shown from the start, not only once a key
// has been pressed: the alert comes up on its own, to a user who may never touch the mouse.
void ShowAlertKeyboardCues(HWND window);
// A new alert window has no focus to remember.
void ForgetAlertFocus();
