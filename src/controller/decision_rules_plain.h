// The controller's arithmetic and rules that need no window: which remote responses let the
// user take a call, the decision time, the clock text and second counts held to their range.
// No Windows header, so that they can be fuzzed natively with whatever the driver may send.
#pragma once
#include <stdint.h>
#include <stddef.h>

// Whether a remote response lets the user take the call with the decision and hold countdowns.
bool IsResponseAccepted(int32_t response, bool acceptV90);

// The decision time-out: the driver's, unless "AutoRejectTimer" (`limit`) is smaller.
int32_t DecisionSeconds(int32_t driverTimeout, int32_t limit);

// seconds - amount, held to the 32-bit range: driver and settings values may be anything.
int32_t SubtractSeconds(int32_t seconds, int32_t amount);

// "mm:ss" of a number of seconds (minutes = seconds / 60, truncating).
void FormatClock(char* out, size_t capacity, int32_t seconds);
