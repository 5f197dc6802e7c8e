// The diagnostic trace: one time-stamped line per step, handed to the "Dbs" viewer
// when one was running at load. A viewer that stops answering costs a line a short wait at
// most, never the call.
//
// The texts of the lines (the formats given to Write, where each step writes its line) are a
// contract with the scripts people have stored against them and with the viewer: they are kept
// word for word, spelling and spacing included, however odd, and a new step gets a new line
// rather than a changed one.
#pragma once
#include <windows.h>

class TraceSink {
public:
    TraceSink();
    virtual ~TraceSink();
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    HWND viewerWindow = nullptr;
    HWND viewerList = nullptr;
    // The last hand-over timed out: the next line looks the viewer up again first.
    bool lookUpAgain = false;

private:
    void LookUpViewer();
};

// How long a line waits for the viewer's list box before it is given up.
enum { TRACE_HANDOVER_MS = 200 };

extern TraceSink Trace;
