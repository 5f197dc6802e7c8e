// The trace line's stamp and message, and the version message.
#include "trace_line_plain.h"
#include <stdio.h>

void FormatTraceLine(char* line, const SYSTEMTIME& time, const char* format, va_list args)
{
    snprintf(line, TRACE_LINE_SIZE, "%2.2d:%2.2d:%2.2d,%2.2d ", time.wHour, time.wMinute,
             time.wSecond, time.wMilliseconds / 10);
    vsnprintf(line + TRACE_STAMP_LENGTH, TRACE_LINE_SIZE - TRACE_STAMP_LENGTH, format, args);
}

void FormatVersionMessage(char* out, size_t capacity, const char* buildDate, const char* buildTime)
{
    snprintf(out, capacity, "Version %.11s %.8s", buildDate, buildTime);
}
