// The diagnostic trace: one time-stamped line per step, handed to the "Dbs" viewer
// when one was running at load.
#pragma once
#include <windows.h>
#include <stdarg.h>
#include <stddef.h>

enum { TRACE_LINE_SIZE = 1024, TRACE_STAMP_LENGTH = 12, VERSION_MESSAGE_LENGTH = 28 };

class TraceSink {
public:
    TraceSink();
    virtual ~TraceSink();
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    HWND viewerWindow = nullptr;
    HWND viewerList = nullptr;
};

extern TraceSink Trace;

// Builds one trace line into `line` (TRACE_LINE_SIZE bytes): the stamp of `time` and the
// formatted message, cut so that the line never exceeds 1023 characters.
void FormatTraceLine(char* line, const SYSTEMTIME& time, const char* format, va_list args);

// "Version Mmm dd yyyy hh:mm:ss" from the compiler's build date and time.
void FormatVersionMessage(char* out, size_t capacity, const char* buildDate, const char* buildTime);
