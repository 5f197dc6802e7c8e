// The call-log viewer's column widths and growth.
#include "call_log_layout_plain.h"
#include <limits.h>
#include <stdint.h>
#include <string.h>

enum { PLATFORM_NT = 2, DATE_WIDTH = 80, TIME_WIDTH = 60 };

// In 64 bits: no screen reports a DPI that overflows 32, but nothing here has to trust that.
static int AtDpi(int pixels, int dpi)
{
    return dpi > 0 ? static_cast<int>((int64_t{pixels} * dpi + 48) / 96) : pixels;
}

static int HeldToInt(int64_t value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void CallLogColumnWidths(int listWidth, int dpi, int widths[CALL_LOG_COLUMNS])
{
    // The date and the time are drawn in a font that grows with the DPI; at 120 DPI "11:05 AM"
    // would not fit 60 pixels.
    const int date = AtDpi(DATE_WIDTH, dpi), time = AtDpi(TIME_WIDTH, dpi);
    // Four pixels beyond the two fixed columns are kept for the list's borders.
    const int shared = HeldToInt((int64_t{listWidth} - date - time - 4) / 2);
    widths[0] = date;
    widths[1] = time;
    widths[2] = shared;
    widths[3] = shared;
}

bool CallLogGrows(unsigned long platformId, unsigned long majorVersion)
{
    return (platformId == PLATFORM_NT && majorVersion == 6) || majorVersion > 6;
}

void CallLogHeading(const char* text, char* out, size_t size)
{
    if (size == 0)
        return;
    static const char Room[] = "  ";
    size_t length = strnlen(text, size - 1);
    memcpy(out, text, length);
    size_t room = size - 1 - length < sizeof Room - 1 ? size - 1 - length : sizeof Room - 1;
    memcpy(out + length, Room, room);
    out[length + room] = '\0';
}
