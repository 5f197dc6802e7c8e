// Timers of the alert window.
#include "countdown.h"
#include <stdio.h>

void StopRinging() {}
void OnAlertTimer(HWND, UINT_PTR) {}

void FormatClock(char* out, size_t capacity, int32_t seconds)
{
    snprintf(out, capacity, "%2.2d:%2.2d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}
