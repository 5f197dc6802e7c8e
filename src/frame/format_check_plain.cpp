// The format check of the resource module's strings.
#include "format_check_plain.h"
#include <string.h>

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum { MAX_FIELD_DIGITS = 3 };

// A width or precision of at most three digits: every text it goes into holds 255 characters,
// while a wider field still costs printf time in proportion to its width (msvcrt's, under Wine,
// about 2 ms per million) and MinGW's own printf runs out of stack on one ten million wide.
static bool SkipNumber(const char** p)
{
    int digits = 0;
    while (IsDigit(**p)) {
        ++*p;
        ++digits;
    }
    return digits <= MAX_FIELD_DIGITS;
}

bool FormatTakesOne(const char* format, FormatArgument argument)
{
    if (!format)
        return false;
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && strchr("-+ #0", *p))
            ++p;
        if (!SkipNumber(&p))
            return false;
        if (*p == '.') {
            ++p;
            if (!SkipNumber(&p))
                return false;
        }
        // No '*' (it would take an argument of its own) and no length modifier.
        bool fits = argument == FormatArgument::Int ? (*p == 'd' || *p == 'i') : *p == 's';
        if (!fits)
            return false;
        ++conversions;
    }
    return conversions == 1;
}
