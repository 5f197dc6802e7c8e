// The diagnostic trace. Formats are always our own fixed texts; outside text only
// ever travels as an argument.
#include "trace.h"
#include <stdio.h>
#include <string.h>

enum { VIEWER_LIST_ID = 120 };

TraceSink::TraceSink()
{
    viewerWindow = FindWindowA("Dbs", nullptr);
    if (viewerWindow)
        viewerList = GetDlgItem(viewerWindow, VIEWER_LIST_ID);
}

TraceSink::~TraceSink() {}

void TraceSink::Write(const char* format, ...)
{
    if (!viewerList)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char line[TRACE_LINE_SIZE];
    va_list args;
    va_start(args, format);
    FormatTraceLine(line, now, format, args);
    va_end(args);
    SendMessageA(viewerList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
}
