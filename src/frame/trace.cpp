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

void FormatTraceLine(char* line, const SYSTEMTIME& time, const char* format, va_list args)
{
    snprintf(line, TRACE_LINE_SIZE, "%2.2d:%2.2d:%2.2d,%2.2d ", time.wHour, time.wMinute,
             time.wSecond, time.wMilliseconds / 10);
    vsnprintf(line + TRACE_STAMP_LENGTH, TRACE_LINE_SIZE - TRACE_STAMP_LENGTH, format, args);
}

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

void FormatVersionMessage(char* out, size_t capacity, const char* buildDate, const char* buildTime)
{
    snprintf(out, capacity, "Version %.11s %.8s", buildDate, buildTime);
}
