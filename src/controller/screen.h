// What the controller asks of the screen: the alert's layouts and texts, the clocks and sounds,
// showing and putting away the alert, the prompts, the tray icon's ring and missed calls. The
// controller declares it and ui/ does it; the unit tests link their own timers and sounds.
#pragma once
#include <windows.h>
#include <stdint.h>

struct AlertLayout;

// Whether the alert window exists: before CreateMOH and after the shut-down there is none, and
// each operation below does nothing to it.
bool AlertWindowOpen();

// `layout` (its base first) applied to the alert window's controls. The focus moves to the
// layout's default button, and off any control the layout takes away before it goes.
void ApplyAlertLayout(const AlertLayout& layout);
// Empties the alert window's four caller lines, name first.
void ClearCallerLines();

// The text of the alert's control `id`; the string forms take string resource `stringId`,
// formatted with one int or one string, or as it stands.
void SetControlText(int id, const char* text);
void SetControlStringInt(int id, int stringId, int value);
void SetControlStringText(int id, int stringId, const char* value);
void SetControlString(int id, int stringId);
// The same with a wide text, for names that the ANSI code page may not hold.
void SetControlStringWide(int id, int stringId, const wchar_t* value);

// The foreground it asks for may be refused (see BringToFront in foreground.cpp).
// The warning before the hold ends: shown, then restored, normal and in front.
void RevealAlert();
// Shown in its normal state, with no foreground handling.
void ShowAlertNormal();
// The foreground window remembered, the other applications minimized, the alert in front.
void PresentAlert();
// Hidden, the windows the walk minimized given back when the user asked for it, and the
// remembered window given the foreground back.
void DismissAlert();

// String `stringId` of the resource module in a modal box owned by the alert window, captioned
// with the product title; `language` picks the buttons' language (0: the user's). Returns the
// button pressed. The alert window's timers keep ticking while the box is open.
int ShowPrompt(int stringId, UINT style, LANGID language);

// The alert window's timers, which only its own thread may set and kill.
void StartAlertTimer(UINT_PTR timer, UINT milliseconds);
void StopAlertTimer(UINT_PTR timer);
// A tick took clock `id` (DecisionCountdown, HoldCountdown) to `seconds`: a screen reader is
// told when that second is one to announce and the clock is shown.
void AnnounceClockTick(int id, int32_t seconds);
// Plays a sound file or system sound name asynchronously, once, replacing the one playing.
// An empty name plays nothing (and never the default beep).
void PlayAlertSound(const char* name);
void StopAlertSound();
// While a call rings, the alert's caption and taskbar button flash until it is in front, for a
// user who cannot hear the ring; stopped with the ring.
void StartAlertFlash();
void StopAlertFlash();

// The tray icon rings with frame `frame` (0 to 2) of the ringing icons, or rests.
void ShowTrayRingFrame(int frame);
void ShowTrayRestingIcon();
// Missed calls on the icon: the count after the title in the tip, and a balloon naming each
// missed caller once, unless "MissedCallBalloons" is off.
// The name is the user's own (UTF-8) when `ownName` is not empty, else `receivedName` (ANSI).
void ReportMissedCall(uint32_t call, const char* number, const char* ownName, const char* receivedName);

// A call was logged: an open call-log viewer shows it at once, the focus on the row it was on.
void RefreshCallLogViewer();
