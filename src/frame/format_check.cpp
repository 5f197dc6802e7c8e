// The format check of the resource module's strings.
#include "format_check.h"
#include <string.h>

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
        while (IsDigit(*p))
            ++p;
        if (*p == '.') {
            ++p;
            while (IsDigit(*p))
                ++p;
        }
        // No '*' (it would take an argument of its own) and no length modifier.
        bool fits = argument == FormatArgument::Int ? (*p == 'd' || *p == 'i') : *p == 's';
        if (!fits)
            return false;
        ++conversions;
    }
    return conversions == 1;
}
