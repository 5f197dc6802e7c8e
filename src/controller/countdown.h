// The alert window's timers: ringing, the decision and hold countdowns, the warning blink.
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
void OnAlertTimer(HWND window, UINT_PTR timer);

// "mm:ss" of a number of seconds (minutes = seconds / 60, truncating).
void FormatClock(char* out, size_t capacity, int32_t seconds);
