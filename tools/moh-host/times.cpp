// The host's times (see times.h).
#include "times.h"
#include <errno.h>
#include <stdlib.h>

static bool ParseUpTo(const std::string& text, int base, unsigned long highest, unsigned long* value)
{
    // strtoul takes a sign and leading blanks, which no time has.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long parsed = strtoull(text.c_str(), &end, base);
    if (errno || *end || parsed > highest)
        return false;
    *value = static_cast<unsigned long>(parsed);
    return true;
}

bool ParseMilliseconds(const std::string& text, unsigned long* ms)
{
    return ParseUpTo(text, 0, LONGEST_WAIT_MS, ms);
}

bool ParseWatchdogSeconds(const std::string& text, unsigned long* seconds)
{
    return ParseUpTo(text, 10, LONGEST_WATCHDOG_S, seconds);
}
