// The call-log viewer's column widths and growth.
#include "call_log_layout.h"

enum { PLATFORM_NT = 2, DATE_WIDTH = 80, TIME_WIDTH = 60 };

void CallLogColumnWidths(int listWidth, int widths[CALL_LOG_COLUMNS])
{
    // Four pixels beyond the two fixed columns are kept for the list's borders.
    const int shared = (listWidth - (DATE_WIDTH + TIME_WIDTH + 4)) / 2;
    widths[0] = DATE_WIDTH;
    widths[1] = TIME_WIDTH;
    widths[2] = shared;
    widths[3] = shared;
}

bool CallLogGrows(unsigned long platformId, unsigned long majorVersion)
{
    return (platformId == PLATFORM_NT && majorVersion == 6) || majorVersion > 6;
}
