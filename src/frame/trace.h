// The diagnostic trace: one time-stamped line per step, handed to the "Dbs" viewer
// when one was running at load.
#pragma once
#include <windows.h>
#include "trace_line.h"

class TraceSink {
public:
    TraceSink();
    virtual ~TraceSink();
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    HWND viewerWindow = nullptr;
    HWND viewerList = nullptr;
};

extern TraceSink Trace;
