// The call-log viewer's geometry as plain arithmetic: the product and the picture tool both
// lay the viewer out with these.
#pragma once

enum { CALL_LOG_COLUMNS = 4, CALL_LOG_GROWTH = 30 };

// Date, time, number and name for a list `listWidth` pixels wide (its window, borders included)
// on a screen of `dpi` dots per inch: 80 and 60 pixels at 96 DPI, in proportion at others, and
// the rest shared equally by the last two, rounded toward zero.
void CallLogColumnWidths(int listWidth, int dpi, int widths[CALL_LOG_COLUMNS]);

// The viewer grows by CALL_LOG_GROWTH pixels on the NT platform from major version 6 on, and
// on any platform above 6, where the list's rows are taller.
bool CallLogGrows(unsigned long platformId, unsigned long majorVersion);
