// The diagnostic trace. Formats are always our own fixed texts; outside text only
// ever travels as an argument.
#include "trace.h"
#include "trace_line_plain.h"

// "Dbs" is the window class that the trace viewer registers: a program outside the plug-in
// (tools/trace-viewer and moh-host stand in for it here) whose top-level window, of any title,
// holds the list box VIEWER_LIST_ID that takes one string per trace line. Both are the viewer's
// names, not ours to choose.
static const char ViewerClass[] = "Dbs";
enum { VIEWER_LIST_ID = 120 };

// Constructed by static initialisation, so that the viewer is looked for once, at load.
TraceSink Trace;

TraceSink::TraceSink()
{
    LookUpViewer();
}

void TraceSink::LookUpViewer()
{
    viewerWindow = FindWindowA(ViewerClass, nullptr);
    viewerList = viewerWindow ? GetDlgItem(viewerWindow, VIEWER_LIST_ID) : nullptr;
}

TraceSink::~TraceSink() {}

void TraceSink::Write(const char* format, ...)
{
    // Once only: a viewer that hangs may have been closed and started again meanwhile.
    if (lookUpAgain) {
        lookUpAgain = false;
        LookUpViewer();
    }
    if (!viewerList)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char line[TRACE_LINE_SIZE];
    va_list args;
    va_start(args, format);
    FormatTraceLine(line, now, format, args);
    va_end(args);
    // A plain SendMessage would wait for a viewer that hangs for as long as it hangs, with the
    // call's handling stopped behind it. Once the system counts the viewer as hung the send
    // gives up at once. A closed viewer fails without a time-out and is not looked for again.
    DWORD_PTR index = 0;
    if (!SendMessageTimeoutA(viewerList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line), SMTO_ABORTIFHUNG,
                             TRACE_HANDOVER_MS, &index) &&
        GetLastError() == ERROR_TIMEOUT)
        lookUpAgain = true;
}
