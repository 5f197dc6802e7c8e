// The alert window's timers: ringing, the decision and hold countdowns, the warning blink.
// One of the four parts of the call's state machine (actions, connection, countdown, incoming):
// a step of one leads straight into steps of the others (a clock that runs out ignores the call,
// an answer presents it, a reset stops the clocks), so the four call each other.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stddef.h>

void StartCountdown(int32_t seconds, UINT_PTR timer);
void StopDecisionCountdown();
void StopHoldCountdown();
void EndHold(bool disconnect);
void StopAllCountdowns();
void StartRinging();
void StopRinging();
void ClearTimerText();
// A clock whose countdown does not run shows no digits, rather than an earlier call's.
void BlankStoppedClocks();
// The hold's time at once where the user sees it, rather than a blank box until the first tick.
void ShowHoldClock();
// A tick of one of the alert window's timers.
void OnAlertTimer(UINT_PTR timer);

// The hold countdown from the driver's hold time-out, less "HoldTimer"; nothing for a
// time-out of 0 or less (-1 is no limit).
void StartHoldCountdownFrom(int32_t timeout);

// A HoldStartDelayTimer still pending is stopped, so that it starts no countdown.
void CancelHoldDelay();

// HoldStartDelayTimer with its period; its tick reads the hold time-out and starts the countdown.
void StartHoldDelay(UINT milliseconds);
