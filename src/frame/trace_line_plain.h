// The trace line as plain text: the stamp and the cut message, and the version message. Needs
// no window; of Windows it uses only SYSTEMTIME, so that it also builds natively and can be fuzzed.
#pragma once
#include <windows.h>
#include <stdarg.h>
#include <stddef.h>

enum { TRACE_LINE_SIZE = 1024, TRACE_STAMP_LENGTH = 12, VERSION_MESSAGE_LENGTH = 28 };

// Builds one trace line into `line` (TRACE_LINE_SIZE bytes): the stamp of `time` and the
// formatted message, cut so that the line never exceeds 1023 characters.
void FormatTraceLine(char* line, const SYSTEMTIME& time, const char* format, va_list args);

// "Version Mmm dd yyyy hh:mm:ss" from the compiler's build date and time.
void FormatVersionMessage(char* out, size_t capacity, const char* buildDate, const char* buildTime);
