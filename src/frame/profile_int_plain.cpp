// The number reading of profile values, on its own: plain text in, a number out, no Windows
// header, so that it can be fuzzed natively.
#include "settings.h"

int32_t ParseProfileInt(const char* text, int32_t defaultValue)
{
    if (!text || !*text)
        return defaultValue;
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // Accumulate in 64 bits and stop at the 32-bit limit: a hand-edited file may hold anything.
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        if (value > 2147483648LL)
            value = 2147483648LL;
        ++p;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}
