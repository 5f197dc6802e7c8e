// The call-log viewer's geometry as plain arithmetic: the product and the picture tool both
// lay the viewer out with these.
#pragma once
#include <stddef.h>

enum { CALL_LOG_COLUMNS = 4, CALL_LOG_GROWTH = 30 };

// Date, time, number and name for a list `listWidth` pixels wide (its window, borders included)
// on a screen of `dpi` dots per inch: 80 and 60 pixels at 96 DPI, in proportion at others, and
// the rest shared equally by the last two, rounded toward zero.
void CallLogColumnWidths(int listWidth, int dpi, int widths[CALL_LOG_COLUMNS]);

// The viewer grows by CALL_LOG_GROWTH pixels on the NT platform from major version 6 on, and
// on any platform above 6, where the list's rows are taller.
bool CallLogGrows(unsigned long platformId, unsigned long majorVersion);

// A column's heading as the list gets it: `text` and two blanks, cut to `size` bytes. Wine's
// header clips each heading to the width it measures for the text, and at some sizes of the
// font the letters come out a few pixels wider than measured (at 120 DPI "Number" loses its
// "r"); the blanks give them that room, and show as nothing where the heading has more.
void CallLogHeading(const char* text, char* out, size_t size);
