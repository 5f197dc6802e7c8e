// The host's times as a scenario and the command line give them: `wait` and `timeout` in
// milliseconds, the watchdog in seconds.
#pragma once
#include <string>

// A day: long enough for any soak a scenario plays, and far below what Sleep's 32-bit
// milliseconds hold (49 days).
enum : unsigned long { LONGEST_WAIT_MS = 24UL * 60 * 60 * 1000, LONGEST_WATCHDOG_S = LONGEST_WAIT_MS / 1000 };

// Whole milliseconds from 0 to LONGEST_WAIT_MS, written in decimal (or 0x hex, as the other
// numbers of a scenario); false for anything else.
bool ParseMilliseconds(const std::string& text, unsigned long* ms);

// The watchdog's seconds, 0 to LONGEST_WATCHDOG_S in decimal; 0 means no watchdog.
bool ParseWatchdogSeconds(const std::string& text, unsigned long* seconds);
