// The trace viewer's window: class "Dbs" with list box 120. The plug-in looks for it once at
// load and adds one string per trace line; every added line is handed to a callback.
#pragma once
#include <windows.h>

enum { DBS_LIST_ID = 120 };

typedef void (*DbsLineHandler)(const char* line);

// Creates the viewer window (shown when `visible`), or null. `onLine` runs on the window's
// thread for every LB_ADDSTRING, before the list takes the line.
HWND CreateDbsViewer(HINSTANCE instance, bool visible, DbsLineHandler onLine);
